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
  const exactly = (label: string) => new RegExp(`^${label.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}$`);
  // Each step looks only at the items of the menu opened by the step before.
  const item = (scope: ReturnType<Page['locator']>, label: string) =>
    scope.locator(':scope > li').filter({ has: page.locator(':scope > .menu-item__label', { hasText: exactly(label) }) }).first();
  await page.getByTestId('menu-bar').getByRole('menuitem', { name: path[0], exact: true }).click();
  let menu = page.locator('.menu-list').first();
  for (const label of path.slice(1, -1)) {
    const submenu = item(menu, label);
    await submenu.hover();
    menu = submenu.locator(':scope > .menu-list');
  }
  await item(menu, path[path.length - 1]).click();
}
