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
