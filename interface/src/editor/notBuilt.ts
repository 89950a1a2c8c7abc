/**
 * What the page's controls whose work is still to come will do, shown on them while they stay
 * disabled. Each goes live once its callback is handed to the editor (onStartNote).
 */
export const noteNotBuilt = 'Not built yet: will add a note on the selected words';
export const noteKeyNotBuilt = 'Notes are not built yet.';
