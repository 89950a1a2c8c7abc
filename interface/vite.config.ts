import { defineConfig } from 'vitest/config';
import { readerAssets } from './tools/readerAssets';

// Relative asset paths: the same build is served by the host at quillane://app/ and by a plain server.
export default defineConfig({
  base: './',
  plugins: [readerAssets()],
  build: {
    target: 'es2022',
    assetsInlineLimit: 0,
  },
  test: {
    include: ['src/**/*.test.ts', 'src/**/*.test.tsx'],
  },
});
