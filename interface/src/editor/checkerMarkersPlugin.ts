import { PluginKey } from 'prosemirror-state';
import { Decoration, DecorationSet } from 'prosemirror-view';
import { checkerMarks } from './checkerMarks';
import { blockDecorationsPlugin } from './blockDecorations';
import { positionsById } from './overlays';

export const checkerMarkersKey = new PluginKey('checkerMarkers');

/** One marker per block with issues, of the worst severity present, its tooltip listing every message. */
export const checkerMarkersPlugin = blockDecorationsPlugin(checkerMarkersKey, (state, overlays) => {
  if (overlays.quietChecks) return DecorationSet.empty;
  const at = positionsById(state.doc);
  const out: Decoration[] = [];
  for (const [blockId, mark] of checkerMarks(overlays.issues)) {
    const pos = at.get(blockId);
    if (pos === undefined) continue;
    const marker = document.createElement('span');
    marker.className = `checker-marker checker-${mark.severity}`;
    marker.title = mark.title;
    marker.contentEditable = 'false';
    out.push(Decoration.widget(pos + 1, marker, { side: -1, key: `check:${mark.severity}:${mark.title}`, ignoreSelection: true }));
  }
  return DecorationSet.create(state.doc, out);
}, ['issues', 'quietChecks']);
