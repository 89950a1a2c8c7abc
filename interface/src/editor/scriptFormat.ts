import { Plugin, PluginKey, type EditorState } from 'prosemirror-state';

/** A script format as the core lists it: what the element bar offers and how Enter and Tab flow. */
export interface FormatInfo {
  id: string;
  name: string;
  kind: 'screen' | 'prose' | 'av';
  palette: string[];
  laidOut: string[];
  enterFlow: Record<string, string>;
  tabFlow: Record<string, string>;
}

export const scriptFormatKey = new PluginKey<FormatInfo>('scriptFormat');

/** Holds the document's format; a transaction carrying this key's meta replaces it. */
export function scriptFormatPlugin(format: FormatInfo): Plugin<FormatInfo> {
  return new Plugin<FormatInfo>({
    key: scriptFormatKey,
    state: {
      init: () => format,
      apply: (tr, value) => (tr.getMeta(scriptFormatKey) as FormatInfo | undefined) ?? value,
    },
  });
}

export function formatOf(state: EditorState): FormatInfo {
  return scriptFormatKey.getState(state)!;
}
