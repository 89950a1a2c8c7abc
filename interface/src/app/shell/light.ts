/** The page's light: always day, always night, or the system's choice. */
export type Light = 'day' | 'night' | 'system';

const key = 'quillane.light';

export function storedLight(storage: Pick<Storage, 'getItem'> | undefined = globalThis.localStorage): Light {
  try {
    const value = storage?.getItem(key);
    return value === 'day' || value === 'night' ? value : 'system';
  } catch {
    return 'system';
  }
}

export function storeLight(light: Light, storage: Pick<Storage, 'setItem' | 'removeItem'> | undefined = globalThis.localStorage): void {
  try {
    if (light === 'system') storage?.removeItem(key);
    else storage?.setItem(key, light);
  } catch {
    // Private windows may refuse storage; the choice then lasts for this session only.
  }
}

/** Sets the light on the document's root, where the stylesheet reads it. */
export function applyLight(light: Light, root: HTMLElement = document.documentElement): void {
  if (light === 'system') root.removeAttribute('data-light');
  else root.setAttribute('data-light', light);
}
