import type { PositionedItem, PositionedPage } from '../../core/scriptTypes';

/** What a PDF may hand over before it is taken for a hostile file rather than a script. */
export const pdfLimits = {
  characters: 20_000_000,
  items: 2_000_000,
  ocrPages: 300,
  /** Below this many visible characters the pages are taken for a scan. */
  textCharacters: 200,
  /** The most pixels one page is rendered with for OCR. */
  renderPixels: 25_000_000,
  /** Pixels per point for OCR: 216 dpi. */
  ocrScale: 3,
  ocrConfidence: 20,
} as const;

/** Thrown when a PDF holds more than a script could; the importer shows its generic failure. */
export class PdfTooLarge extends Error {
  override name = 'PdfTooLarge';
}

/** A text item as pdf.js gives it (`TextItem`); marked content has no `str`. */
export interface PdfTextItem {
  str?: string;
  transform?: number[];
  width?: number;
  height?: number;
}

/** Counts what has been collected across pages, refusing past the limits. */
export class CollectedText {
  private characters = 0;
  private items = 0;
  visible = 0;

  add(text: string): void {
    this.characters += text.length;
    this.items += 1;
    this.visible += text.trim().length;
    if (this.characters > pdfLimits.characters || this.items > pdfLimits.items) throw new PdfTooLarge();
  }
}

/**
 * The page's horizontal text runs with their baseline start, as poppler's words give them natively.
 * Text drawn turned (a diagonal watermark) is left out: it would otherwise read as a line on every page.
 */
export function textItemsOf(items: readonly PdfTextItem[], collected: CollectedText): PositionedItem[] {
  const out: PositionedItem[] = [];
  for (const item of items) {
    if (typeof item.str !== 'string' || item.str === '' || !item.transform) continue;
    const [a, b, c, , e, f] = item.transform;
    if (b !== 0 || c !== 0 || !(a > 0)) continue;
    collected.add(item.str);
    // pdf.js reports a jump along the line as a space run as wide as the jump (from a left scene
    // number to the right one): it would swallow the words it spans. Gaps make their own spaces.
    if (item.str.trim() === '') continue;
    out.push({ str: item.str, x: e, y: f, width: item.width ?? 0, height: item.height ?? 0 });
  }
  return out;
}

/** A recognised word as tesseract.js reports it in its block structure. */
export interface OcrWord {
  text: string;
  confidence: number;
  bbox: { x0: number; y0: number; x1: number; y1: number };
}

export interface OcrLine {
  bbox: { x0: number; y0: number; x1: number; y1: number };
  words: OcrWord[];
}

/**
 * The words of the recognised lines as items: boxes divided by the render scale, every word of a
 * line on its line's bottom, a space after a word that another follows on the same line.
 */
export function ocrItemsOf(lines: readonly OcrLine[], scale: number, page: PositionedPage['height']): PositionedItem[] {
  const out: PositionedItem[] = [];
  for (const line of lines) {
    const y = page - line.bbox.y1 / scale;
    const words = line.words.filter((word) => word.text.trim() !== '' && word.confidence >= pdfLimits.ocrConfidence);
    words.forEach((word, i) => {
      const next = words[i + 1];
      const str = next && next.bbox.x0 > word.bbox.x1 ? `${word.text} ` : word.text;
      out.push({
        str,
        x: word.bbox.x0 / scale,
        y,
        width: (word.bbox.x1 - word.bbox.x0) / scale,
        height: (word.bbox.y1 - word.bbox.y0) / scale,
      });
    });
  }
  return out;
}

/** The scale a page is rendered at for OCR: 216 dpi, or less for a page too large for that. */
export function ocrScaleFor(width: number, height: number): number {
  if (!(width > 0 && height > 0)) return 0;
  return Math.min(pdfLimits.ocrScale, Math.sqrt(pdfLimits.renderPixels / (width * height)));
}
