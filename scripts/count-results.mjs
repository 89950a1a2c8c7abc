// Prints "NAME: P passed, F failed" from a GoogleTest or Vitest JSON report.
import { readFileSync } from 'node:fs';

const [name, file] = process.argv.slice(2);
let passed = 0;
let failed = 1;
try {
  const report = JSON.parse(readFileSync(file, 'utf8'));
  if ('numPassedTests' in report) {
    passed = report.numPassedTests;
    failed = report.numFailedTests + (report.success === false && report.numFailedTests === 0 ? 1 : 0);
  } else {
    failed = report.failures + (report.errors ?? 0);
    passed = report.tests - report.failures - (report.disabled ?? 0);
  }
} catch {
  // No report: the suite crashed before writing one, which counts as the one failure above.
}
console.log(`${name}: ${passed} passed, ${failed} failed`);
