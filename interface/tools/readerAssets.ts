import { cpSync, createReadStream, existsSync, mkdirSync, statSync } from 'node:fs';
import { dirname, join, normalize, resolve } from 'node:path';
import type { Plugin } from 'vite';

// The PDF reader's and the OCR engine's own files, served by the app itself under `pdfjs/` and
// `ocr/`: nothing is fetched from anywhere else, and the host embeds them with the rest of dist.
const modules = resolve(import.meta.dirname, '../node_modules');
const assets: { served: string; from: string }[] = [
  { served: 'pdfjs/cmaps', from: 'pdfjs-dist/cmaps' },
  { served: 'pdfjs/standard_fonts', from: 'pdfjs-dist/standard_fonts' },
  { served: 'pdfjs/wasm', from: 'pdfjs-dist/wasm' },
  { served: 'pdfjs/iccs', from: 'pdfjs-dist/iccs' },
  { served: 'ocr/worker.min.js', from: 'tesseract.js/dist/worker.min.js' },
  { served: 'ocr/tesseract-core-simd-lstm.wasm.js', from: 'tesseract.js-core/tesseract-core-simd-lstm.wasm.js' },
  { served: 'ocr/tesseract-core-lstm.wasm.js', from: 'tesseract.js-core/tesseract-core-lstm.wasm.js' },
  { served: 'ocr/eng.traineddata.gz', from: '@tesseract.js-data/eng/4.0.0_best_int/eng.traineddata.gz' },
];

const types: Record<string, string> = {
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.gz': 'application/octet-stream',
  '.bcmap': 'application/octet-stream',
  '.pfb': 'application/octet-stream',
  '.ttf': 'font/ttf',
  '.icc': 'application/octet-stream',
};

function sourceOf(urlPath: string): string | undefined {
  const path = normalize(decodeURIComponent(urlPath)).replace(/^\/+/, '');
  for (const asset of assets) {
    if (path === asset.served || path.startsWith(`${asset.served}/`)) {
      const file = join(modules, asset.from, path.slice(asset.served.length));
      if (file.startsWith(join(modules, asset.from)) && existsSync(file) && statSync(file).isFile()) return file;
    }
  }
  return undefined;
}

export function readerAssets(): Plugin {
  let outDir = 'dist';
  return {
    name: 'quillane-reader-assets',
    configResolved(config) {
      outDir = resolve(config.root, config.build.outDir);
    },
    configureServer(server) {
      server.middlewares.use((request, response, next) => {
        const file = sourceOf((request.url ?? '').split('?')[0]);
        if (!file) return next();
        const extension = file.slice(file.lastIndexOf('.'));
        response.setHeader('Content-Type', types[extension] ?? 'application/octet-stream');
        createReadStream(file).pipe(response);
      });
    },
    writeBundle() {
      for (const asset of assets) {
        const target = join(outDir, asset.served);
        mkdirSync(dirname(target), { recursive: true });
        cpSync(join(modules, asset.from), target, { recursive: true });
      }
    },
  };
}
