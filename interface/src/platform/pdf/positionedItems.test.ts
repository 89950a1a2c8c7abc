import { describe, expect, it } from 'vitest';
import { CollectedText, ocrItemsOf, ocrScaleFor, PdfTooLarge, pdfLimits, textItemsOf } from './positionedItems';

describe('textItemsOf', () => {
  it('keeps horizontal runs at their baseline start and leaves turned text and bare spaces out', () => {
    const items = textItemsOf(
      [
        { str: '1', transform: [12, 0, 0, 12, 54, 720], width: 7.2, height: 12 },
        { str: ' ', transform: [12, 0, 0, 12, 61.2, 720], width: 471.6, height: 0 },
        { str: 'INT. HALL - DAY', transform: [12, 0, 0, 12, 108, 720], width: 108, height: 12 },
        { str: 'COPY', transform: [60, 60, -60, 60, 150, 200], width: 200, height: 85 },
        { str: 'UPSIDE', transform: [-12, 0, 0, -12, 300, 300], width: 40, height: 12 },
        { str: '', transform: [12, 0, 0, 12, 1, 1] },
        {},
      ],
      new CollectedText(),
    );
    expect(items).toEqual([
      { str: '1', x: 54, y: 720, width: 7.2, height: 12 },
      { str: 'INT. HALL - DAY', x: 108, y: 720, width: 108, height: 12 },
    ]);
  });

  it('refuses a PDF past the character limit', () => {
    const collected = new CollectedText();
    const run = { str: 'x'.repeat(1_000_000), transform: [1, 0, 0, 1, 0, 0] };
    expect(() => {
      for (let i = 0; i <= pdfLimits.characters / 1_000_000; i++) textItemsOf([run], collected);
    }).toThrow(PdfTooLarge);
  });
});

describe('ocrItemsOf', () => {
  it('puts the words of a line on its bottom, divided by the scale, with spaces between them', () => {
    const line = {
      bbox: { x0: 324, y0: 300, x1: 700, y1: 336 },
      words: [
        { text: 'INT.', confidence: 90, bbox: { x0: 324, y0: 300, x1: 400, y1: 333 } },
        { text: 'smudge', confidence: 12, bbox: { x0: 410, y0: 300, x1: 450, y1: 333 } },
        { text: 'HALL', confidence: 88, bbox: { x0: 460, y0: 302, x1: 560, y1: 336 } },
      ],
    };
    expect(ocrItemsOf([line], 3, 792)).toEqual([
      { str: 'INT. ', x: 108, y: 680, width: 76 / 3, height: 11 },
      { str: 'HALL', x: 460 / 3, y: 680, width: 100 / 3, height: 34 / 3 },
    ]);
  });
});

describe('ocrScaleFor', () => {
  it('renders at 216 dpi, smaller for a huge page, and not at all for a page of no size', () => {
    expect(ocrScaleFor(612, 792)).toBe(3);
    expect(ocrScaleFor(40_000, 40_000)).toBeCloseTo(0.125);
    expect(ocrScaleFor(0, 792)).toBe(0);
  });
});
