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
});
