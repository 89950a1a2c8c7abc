import { Plugin, PluginKey } from 'prosemirror-state';
import { Decoration, DecorationSet } from 'prosemirror-view';
import { memoDecorations, positionsById, type BlockIssue } from './overlays';

export const checkerMarkersKey = new PluginKey('checkerMarkers');

const rank = { error: 0, warning: 1, suggestion: 2 } as const;

/** One marker per block with issues, of the worst severity present, its tooltip listing every message. */
export const checkerMarkersPlugin = new Plugin({
  key: checkerMarkersKey,
  props: {
    decorations: memoDecorations((state, overlays) => {
      if (overlays.quietChecks) return DecorationSet.empty;
      const byBlock = new Map<string, BlockIssue[]>();
      for (const issue of overlays.issues) {
        if (!issue.blockId) continue;
        const list = byBlock.get(issue.blockId) ?? [];
        list.push(issue);
        byBlock.set(issue.blockId, list);
      }
      const at = positionsById(state.doc);
      const out: Decoration[] = [];
      for (const [blockId, issues] of byBlock) {
        const pos = at.get(blockId);
        if (pos === undefined) continue;
        const worst = issues.reduce((a, b) => (rank[b.severity] < rank[a.severity] ? b : a)).severity;
        const marker = document.createElement('span');
        marker.className = `checker-marker checker-${worst}`;
        marker.title = issues.map((issue) => issue.message).join('\n');
        marker.contentEditable = 'false';
        out.push(Decoration.widget(pos + 1, marker, { side: -1, key: `check:${worst}:${marker.title}`, ignoreSelection: true }));
      }
      return DecorationSet.create(state.doc, out);
    }),
  },
});
