import { defineConfig } from 'vitest/config';

// Benchmarks in real Chromium against the built app: they measure and report, never assert on time.
export default defineConfig({
  test: {
    include: ['bench/**/*.bench.test.ts'],
    testTimeout: 600_000,
    hookTimeout: 120_000,
    fileParallelism: false,
  },
});
