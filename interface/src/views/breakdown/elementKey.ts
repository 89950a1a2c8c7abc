/** What ties tags and their element together: the category and the name, blanks collapsed, in lower case. */
export function elementKey(category: string, name: string): string {
  return `${category}:${name.replace(/\s+/gu, ' ').trim().toLowerCase()}`;
}
