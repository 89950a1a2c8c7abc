/** Hands an in-memory file to the web view as a download; the web view stores it as it stores any. */
export type OfferDownload = (fileName: string, type: string, contents: string | Uint8Array) => void;

export const offerDownload: OfferDownload = (fileName, type, contents) => {
  const blob = new Blob([contents as BlobPart], { type });
  const url = URL.createObjectURL(blob);
  const link = document.createElement('a');
  link.href = url;
  link.download = fileName;
  link.rel = 'noopener';
  link.style.display = 'none';
  document.body.append(link);
  link.click();
  link.remove();
  // The web view may fetch the address after the click has returned (WebKitGTK does, in its
  // download process); a late revoke keeps it readable until then.
  setTimeout(() => URL.revokeObjectURL(url), 60_000);
};
