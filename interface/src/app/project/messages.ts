import { cutText } from '../feedback/notices';

// The sentences the project's saving and opening show, in one place.

export const savedInBrowser = 'Saved in this browser.';
export const saved = 'Saved.';
export const autosaveFailed =
  "Autosave to the project file didn't go through. Your work is safe in this window; Save project keeps a copy.";
export const saveFailed =
  "Saving to the project file didn't go through. Your work is safe in this window; Save a Copy keeps a copy.";

export const fileTooLarge = 'That file is too large to be a script.';

export const opened = (fileName: string) => `Opened ${cutText(fileName, 80)}.`;

// While a scanned PDF is read by text recognition; `page` counts from 1.
export const readingScannedPage = (page: number, count: number) =>
  `This PDF is scanned pages. Reading them on this Mac: page ${page} of ${count}…`;
export const readScannedPages = 'Read the scanned pages. Laying out the script…';

export const couldNotOpen = (fileName: string, message: string) => `Could not open ${fileName}: ${message}`;

export const couldNotOpenUnreadable = (fileName: string) =>
  `Could not open ${fileName}. If it's a script, try exporting it as PDF, Final Draft or Word.`;

// The same two where a file is read to be compared with the open script.
export const couldNotRead = (fileName: string, message: string) => `Could not read ${fileName}: ${message}`;

export const couldNotReadUnreadable = (fileName: string) =>
  `Could not read ${fileName}. If it's a script, try exporting it as PDF, Final Draft or Word.`;

export const startedNew = (formatName: string) => `Started a new ${formatName}.`;

export const startedFromTemplate = (templateName: string) =>
  `Started from the ${templateName} template. Undo puts back what you had.`;

export const openedSample = 'Opened the sample script. Undo puts back what you had.';

/** Shown once when stored work could not be read at start-up and was kept aside. */
export function keepAsideNotice(parts: string[]): string {
  const list = parts.length === 1 ? parts[0] : `${parts.slice(0, -1).join(', ')} and ${parts[parts.length - 1]}`;
  return `The saved ${list} couldn't be read, so this window started without it. The unreadable copy is kept aside in this window's storage, unchanged.`;
}

/** Inside the desktop app when the file key can't be loaded. */
export const keychainUnavailable =
  "Quillane can't reach the keychain, so your work isn't being saved to disk until the keychain is available. It is safe in this window; Save a Copy keeps a copy.";

/** Inside the desktop app on a desktop without a credential store: the work is kept, unencrypted. */
export const keptUnencrypted =
  "This computer has no keychain, so Quillane keeps your work on disk without encrypting it.";

/** Once the keychain opens during the session and the work kept in the window reached the disk. */
export const keychainBack = 'The keychain is available again, and your work is saved to disk.';

// Closing the window while the work is kept in the window only.
export const closeWarningTitle = "Your work isn't saved to disk";
export const closeWarningText =
  "The keychain is still locked, so the changes you made in this window would be lost when it closes.";
export const closeWarningCopy = 'Save a Copy…';
export const closeWarningClose = 'Close Anyway';
export const closeWarningStay = 'Keep Working';

// Save status.
export const savingText = 'Saving…';
export const notSavedText = 'Not saved yet. Your work is still here.';
export const savedToMac = 'Saved to your Mac, with earlier versions kept';
export const savedInThisBrowser = 'Saved in this browser';
export const heldText = 'Not being saved to disk';
export const heldTooltip = "The keychain is locked, so your work is kept in this window only until it is unlocked";
export const savedUnencrypted = 'Saved on this computer, not encrypted: there is no keychain';

// The media store's sentences.
export const mediaTooLarge = (fileName: string) => `${fileName} is larger than 512 MB.`;
export const mediaStoreUnavailable = "This browser won't keep media files, so uploads can't be stored on this device.";
export const mediaNoRoom = (fileName: string) => `There isn't room on this device to store ${fileName}.`;
export const mediaNotStored = (fileName: string) => `${fileName} couldn't be stored on this device.`;
export const mediaUnreadable = (fileName: string) => `${fileName} couldn't be read. It may have been moved or deleted.`;
export const mediaNotRead = "A media file couldn't be read from this device's storage.";
export const mediaNotRemoved = "A media file couldn't be removed from this device's storage.";
