import { readFileSync } from 'node:fs';
import { describe, expect, test } from 'vitest';
import { CoreError } from './core';
import { loadCore } from './loadCore';

const wasmBinary = readFileSync(new URL('./generated/quillane-core.wasm', import.meta.url));

describe('the door to the WebAssembly core', () => {
  test('reads the version through the core', async () => {
    const core = await loadCore({ wasmBinary });
    expect(core.version()).toBe('0.2.0');
  });

  test("a refused request throws the core's sentence as it stands", async () => {
    const core = await loadCore({ wasmBinary });
    // An op name outside the typed table, as a stale caller might send.
    const call = () => core.call('app.nothing' as 'app.version', {});
    expect(call).toThrow(CoreError);
    expect(call).toThrow('The core has no operation called "app.nothing".');
  });

  test('text crosses the door as UTF-8 both ways', async () => {
    const core = await loadCore({ wasmBinary });
    const call = () => core.call('ünïcode.✓' as 'app.version', {});
    expect(call).toThrow('The core has no operation called "ünïcode.✓".');
  });

  test('the breakdown sorts and matches names as the native core does', async () => {
    const core = await loadCore({ wasmBinary });
    const production = {
      tags: ['Zoe', 'émile', 'Emma', 'anna', 'Anna', 'Straße', 'strasse'].map((name, i) => ({
        id: `t${i}`,
        sceneId: 's',
        category: 'props',
        name,
      })),
    };
    core.call('production.load', { production });
    const groups = core.call('breakdown.tagsOfScene', { sceneId: 's' });
    expect(groups[0].tags.map((tag) => tag.name)).toEqual(['Anna', 'anna', 'émile', 'Emma', 'Straße', 'strasse', 'Zoe']);
  });

  test('a budget fingerprint is the one the native core makes, before and after a reload', async () => {
    const core = await loadCore({ wasmBinary });
    const line = { account: '1100', units: 'days', description: '' };
    const budget = {
      lines: [
        { ...line, id: 'bl1', description: 'Crew', quantity: 10, rate: 25000 },
        { ...line, id: 'bl2', description: 'Gear', quantity: 1.15, units: 'each', rate: 999 },
      ],
    };
    core.call('production.load', { budget });
    const first = core.call('approval.fingerprint', { subject: 'budget' });
    expect(first).toBe('ae63b145e7e1f6ab');
    core.call('production.load', { budget: JSON.parse(JSON.stringify(core.call('production.get', {}).budget)) });
    expect(core.call('approval.fingerprint', { subject: 'budget' })).toBe(first);
  });
});
