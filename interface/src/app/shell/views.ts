/** The views and places of the workspace, and which of them a document offers. */

export type ViewId =
  | 'script' | 'outline' | 'dialogue' | 'pages'
  | 'breakdown' | 'stripboard' | 'shots' | 'casting' | 'locations' | 'storyboards' | 'previs' | 'gear' | 'budget'
  | 'callsheets' | 'onset' | 'people' | 'paperwork'
  | 'post';

export type ViewGroup = 'Write' | 'Plan' | 'Shoot' | 'Post';

export type FormatKind = 'screen' | 'prose' | 'av';

export interface View {
  id: ViewId;
  name: string;
  group: ViewGroup;
}

export const views: readonly View[] = [
  { id: 'script', name: 'Script', group: 'Write' },
  { id: 'outline', name: 'Outline and beats', group: 'Write' },
  { id: 'dialogue', name: 'Dialogue', group: 'Write' },
  { id: 'pages', name: 'Pages', group: 'Write' },
  { id: 'breakdown', name: 'Breakdown', group: 'Plan' },
  { id: 'stripboard', name: 'Stripboard', group: 'Plan' },
  { id: 'shots', name: 'Shot list', group: 'Plan' },
  { id: 'casting', name: 'Casting', group: 'Plan' },
  { id: 'locations', name: 'Locations', group: 'Plan' },
  { id: 'storyboards', name: 'Storyboards', group: 'Plan' },
  { id: 'previs', name: 'Previs and references', group: 'Plan' },
  { id: 'gear', name: 'Gear', group: 'Plan' },
  { id: 'budget', name: 'Budget', group: 'Plan' },
  { id: 'callsheets', name: 'Call sheets', group: 'Shoot' },
  { id: 'onset', name: 'On set: takes and reports', group: 'Shoot' },
  { id: 'people', name: 'Cast and crew', group: 'Shoot' },
  { id: 'paperwork', name: 'Releases and permits', group: 'Shoot' },
  { id: 'post', name: 'Edit, sound and delivery', group: 'Post' },
];

const byId = new Map(views.map((view) => [view.id, view]));

export function view(id: ViewId): View {
  return byId.get(id)!;
}

export function isViewId(text: unknown): text is ViewId {
  return typeof text === 'string' && byId.has(text as ViewId);
}

// Budget comes after the shoot's places here, unlike in the table and the Production menu.
const production: ViewId[] = [
  'breakdown', 'stripboard', 'shots', 'casting', 'locations', 'storyboards', 'previs', 'gear',
  'callsheets', 'onset', 'people', 'paperwork', 'budget', 'post',
];

/** The views a document of this format kind offers, in the order they are listed. */
export function offeredViews(kind: FormatKind): ViewId[] {
  switch (kind) {
    case 'av':
      return ['script', 'pages', ...production];
    case 'prose':
      return ['script', 'outline', 'pages'];
    case 'screen':
      return ['script', 'outline', 'dialogue', 'pages', ...production];
  }
}

/** The view actually shown for a request: one the document doesn't offer falls back to the script. */
export function shownView(requested: string | null | undefined, kind: FormatKind): ViewId {
  return isViewId(requested) && offeredViews(kind).includes(requested) ? requested : 'script';
}
