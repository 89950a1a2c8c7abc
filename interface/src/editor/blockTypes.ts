/** The block types with the names the element bar, placeholders and hints show. */
export const blockTypeNames: Record<string, string> = {
  scene_heading: 'Scene Heading',
  action: 'Action',
  character: 'Character',
  parenthetical: 'Parenthetical',
  dialogue: 'Dialogue',
  transition: 'Transition',
  shot: 'Shot',
  centered: 'Centered',
  lyric: 'Lyric',
  page_break: 'Page Break',
  act_break: 'Act Break',
  act_end: 'End of Act',
  section: 'Section',
  synopsis: 'Synopsis',
  note: 'Hidden Note',
  chapter_heading: 'Chapter',
  paragraph: 'Paragraph',
  scene_break: 'Scene Break',
  av_row: 'Shot Row',
};

export const blockTypes: ReadonlySet<string> = new Set(Object.keys(blockTypeNames));

export function typeName(type: string): string {
  return blockTypeNames[type] ?? type;
}
