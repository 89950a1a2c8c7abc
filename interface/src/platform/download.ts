/**
 * Hands an in-memory file to the web view as a download; the browser (or the host's web view)
 * stores it by its own download handling.
 */
export function offerDownload(name: string, mediaType: string, contents: string | Uint8Array): void {
  const part = typeof contents === 'string' ? contents : new Uint8Array(contents);
  const url = URL.createObjectURL(new Blob([part], { type: mediaType }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  link.rel = 'noopener';
  link.style.display = 'none';
  document.body.append(link);
  link.click();
  link.remove();
  // The download has taken its copy once the click's task ends; a later revoke keeps slow views safe.
  setTimeout(() => URL.revokeObjectURL(url), 60_000);
}
