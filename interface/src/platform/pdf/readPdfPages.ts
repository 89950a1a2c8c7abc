import type { PositionedPage } from '../../core/scriptTypes';
import { CollectedText, ocrItemsOf, ocrScaleFor, pdfLimits, textItemsOf, type OcrLine, type PdfTextItem } from './positionedItems';

/** Called before each scanned page with its index from 0, and with the page count twice at the end. */
export type OcrProgress = (pageIndex: number, pageCount: number) => void;

/** Where the app serves its own copies of the reader's and the OCR engine's files. */
function assetUrl(path: string): string {
  return new URL(path, document.baseURI).href;
}

type PdfJs = typeof import('pdfjs-dist');
type PdfDocument = Awaited<ReturnType<PdfJs['getDocument']>['promise']>;

let pdfjsLoading: Promise<PdfJs> | undefined;

// pdf.js runs in a module worker of its own: without a real `workerPort` it would start its
// "fake worker" on this thread, or take over a worker it did not make.
function loadPdfJs(): Promise<PdfJs> {
  pdfjsLoading ??= Promise.all([import('pdfjs-dist'), import('pdfjs-dist/build/pdf.worker.min.mjs?url')]).then(
    ([pdfjs, worker]) => {
      pdfjs.GlobalWorkerOptions.workerPort = new Worker(worker.default, { type: 'module' });
      return pdfjs;
    },
  );
  return pdfjsLoading;
}

async function openPdf(bytes: Uint8Array): Promise<PdfDocument> {
  const pdfjs = await loadPdfJs();
  return pdfjs.getDocument({
    // pdf.js takes the buffer over; the caller keeps its bytes.
    data: bytes.slice(),
    isEvalSupported: false,
    useSystemFonts: false,
    disableFontFace: true,
    useWorkerFetch: true,
    cMapUrl: assetUrl('pdfjs/cmaps/'),
    cMapPacked: true,
    standardFontDataUrl: assetUrl('pdfjs/standard_fonts/'),
    wasmUrl: assetUrl('pdfjs/wasm/'),
    iccUrl: assetUrl('pdfjs/iccs/'),
    maxImageSize: pdfLimits.renderPixels,
    enableXfa: false,
  }).promise;
}

type PdfPage = Awaited<ReturnType<PdfDocument['getPage']>>;

// `getTextContent` iterates a ReadableStream with `for await`, which WebKitGTK's streams don't
// offer; reading the stream by hand works in every engine.
async function textItemsOfPage(page: PdfPage): Promise<PdfTextItem[]> {
  const reader = page.streamTextContent().getReader();
  const items: PdfTextItem[] = [];
  try {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) return items;
      for (const item of (value as { items: PdfTextItem[] }).items) items.push(item);
    }
  } finally {
    reader.releaseLock();
  }
}

async function textPages(pdf: PdfDocument): Promise<{ pages: PositionedPage[]; visible: number }> {
  const collected = new CollectedText();
  const pages: PositionedPage[] = [];
  for (let number = 1; number <= pdf.numPages; number++) {
    const page = await pdf.getPage(number);
    const [, , width, height] = page.view;
    pages.push({ width, height, items: textItemsOf(await textItemsOfPage(page), collected) });
    page.cleanup();
  }
  return { pages, visible: collected.visible };
}

function simdSupported(): boolean {
  // The smallest module using a v128 instruction; validation fails without SIMD.
  const probe = new Uint8Array([
    0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 10, 1, 8, 0, 65, 0, 253, 15, 253, 98, 11,
  ]);
  return WebAssembly.validate(probe);
}

interface OcrBlock {
  paragraphs: { lines: OcrLine[] }[];
}

async function ocrPages(pdf: PdfDocument, onProgress?: OcrProgress): Promise<PositionedPage[]> {
  const { createWorker, OEM } = await import('tesseract.js');
  const canvas = document.createElement('canvas');
  let engine: Awaited<ReturnType<typeof createWorker>> | undefined;
  try {
    engine = await createWorker('eng', OEM.LSTM_ONLY, {
      workerPath: assetUrl('ocr/worker.min.js'),
      corePath: assetUrl(simdSupported() ? 'ocr/tesseract-core-simd-lstm.wasm.js' : 'ocr/tesseract-core-lstm.wasm.js'),
      langPath: assetUrl('ocr/'),
      gzip: true,
      cacheMethod: 'none',
      // The app's content policy allows no blob: scripts.
      workerBlobURL: false,
    });
    const count = Math.min(pdf.numPages, pdfLimits.ocrPages);
    const pages: PositionedPage[] = [];
    const context = canvas.getContext('2d');
    if (!context) throw new Error('No canvas to render the scanned pages on.');
    for (let index = 0; index < count; index++) {
      onProgress?.(index, count);
      const page = await pdf.getPage(index + 1);
      const [, , width, height] = page.view;
      const scale = ocrScaleFor(width, height);
      if (scale === 0) {
        pages.push({ width, height, items: [] });
        continue;
      }
      const viewport = page.getViewport({ scale });
      canvas.width = Math.floor(viewport.width);
      canvas.height = Math.floor(viewport.height);
      context.fillStyle = '#fff';
      context.fillRect(0, 0, canvas.width, canvas.height);
      await page.render({ canvas, canvasContext: context, viewport, background: '#fff' }).promise;
      page.cleanup();
      const { data } = await engine.recognize(canvas, {}, { blocks: true, text: false });
      const blocks = (data.blocks ?? []) as unknown as OcrBlock[];
      const lines = blocks.flatMap((block) => block.paragraphs.flatMap((paragraph) => paragraph.lines));
      pages.push({ width, height, items: ocrItemsOf(lines, scale, height) });
    }
    onProgress?.(count, count);
    return pages;
  } finally {
    canvas.width = 0;
    canvas.height = 0;
    await engine?.terminate();
  }
}

/**
 * A PDF's pages as positioned text: from the PDF's own text, or by OCR when it has too little (a
 * scan). Rejects for a damaged, locked or hostile PDF; the document is released in every case.
 */
export async function readPdfPages(bytes: Uint8Array, onProgress?: OcrProgress): Promise<PositionedPage[]> {
  const pdf = await openPdf(bytes);
  try {
    const text = await textPages(pdf);
    if (text.visible >= pdfLimits.textCharacters) return text.pages;
    return await ocrPages(pdf, onProgress);
  } finally {
    await pdf.destroy();
  }
}

/**
 * Draws a PDF's first page on `canvas`, `width` CSS pixels wide, through the app's own reader: the
 * file is never handed to the web view as a document. Rejects for a damaged, locked or hostile PDF.
 */
export async function drawFirstPdfPage(bytes: Uint8Array, canvas: HTMLCanvasElement, width: number): Promise<void> {
  const pdf = await openPdf(bytes);
  try {
    const page = await pdf.getPage(1);
    const [, , pageWidth, pageHeight] = page.view;
    const ratio = window.devicePixelRatio || 1;
    // A page of absurd proportions still gets a canvas of bounded size.
    const scale = Math.min((width * ratio) / Math.max(pageWidth, 1), Math.sqrt(pdfLimits.renderPixels / Math.max(pageWidth * pageHeight, 1)));
    const viewport = page.getViewport({ scale });
    canvas.width = Math.max(1, Math.floor(viewport.width));
    canvas.height = Math.max(1, Math.floor(viewport.height));
    const context = canvas.getContext('2d');
    if (!context) throw new Error('No canvas to draw the page on.');
    await page.render({ canvas, canvasContext: context, viewport, background: '#fff' }).promise;
    page.cleanup();
  } finally {
    await pdf.destroy();
  }
}
