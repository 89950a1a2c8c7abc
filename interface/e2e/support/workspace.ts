import type { Page } from 'playwright-core';

/** Opens a Fountain text as the project's script, as the open command will. */
export async function openFountain(page: Page, text: string): Promise<void> {
  await page.evaluate((fountain) => {
    const store = window.__quillaneWorkspace!;
    const document = store.core.call('fountain.read', { text: fountain, fileName: 'test.fountain' });
    store.run('document.open', { text: JSON.stringify(document) });
  }, text);
}

/** Chooses a command of the menus the page draws outside the host, by its path of labels. */
export async function chooseMenu(page: Page, ...path: string[]): Promise<void> {
  await page.getByRole('button', { name: path[0], exact: true }).first().click();
  for (const label of path.slice(1, -1)) await page.locator('.menu-list .menu-item--sub', { hasText: label }).first().hover();
  await page.locator('.menu-list [role^="menuitem"]').filter({ hasText: path[path.length - 1] }).last().click();
}
