/**
 * Puts plain text on the clipboard; answers whether it got there. A window without clipboard access
 * (no permission, not focused, an older engine) answers false rather than throwing.
 */
export async function copyText(text: string, clipboard: Pick<Clipboard, 'writeText'> | undefined = globalThis.navigator?.clipboard): Promise<boolean> {
  if (!clipboard) return false;
  try {
    await clipboard.writeText(text);
    return true;
  } catch {
    return false;
  }
}
