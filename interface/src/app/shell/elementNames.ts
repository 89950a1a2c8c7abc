/** The names the writer sees for the block types. */
export const elementNames: Record<string, string> = {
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

/** The Format > Insert items, in order, with the type each inserts. */
export const insertItems: { label: string; type: string }[] = [
  { label: 'Page Break', type: 'page_break' },
  { label: 'Act Break', type: 'act_break' },
  { label: 'End of Act', type: 'act_end' },
  { label: 'Shot', type: 'shot' },
  { label: 'Centered Text', type: 'centered' },
  { label: 'Lyric', type: 'lyric' },
  { label: 'Outline Section', type: 'section' },
  { label: 'Synopsis', type: 'synopsis' },
  { label: 'Note', type: 'note' },
];
