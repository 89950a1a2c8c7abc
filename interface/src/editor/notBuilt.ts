/**
 * What the page's controls whose work is still to come will do, shown on them while they stay
 * disabled. Each goes live once its callback is handed to the editor (onStartNote, onTag).
 */
export const noteNotBuilt = 'Not built yet: will add a note on the selected words';
export const noteKeyNotBuilt = 'Notes are not built yet.';
export const tagNotBuilt = 'Not built yet: will tag the selected words for the breakdown';
export const allScenesNotBuilt = 'Not built yet: will tag the words in every scene they appear, not just this one';
