import { readFileSync } from 'node:fs';
import { beforeEach, describe, expect, test, vi } from 'vitest';
import type { SceneEntry, Shot } from '../../core/productionTypes';
import { loadCore } from '../../core/loadCore';
import { productionStoreOf } from '../../app/production/productionStore';
import { WorkspaceStore } from '../../app/workspaceStore';
import { noticeEvent } from '../../app/feedback/notices';
import { shotActions } from './shotActions';
import { shotScenes } from './shotList';

const wasmBinary = readFileSync(new URL('../../core/generated/quillane-core.wasm', import.meta.url));

const scene = (id: string, number: string | undefined, omitted = false): SceneEntry => ({
  id,
  number,
  heading: `INT. ROOM ${id} - DAY`,
  setting: 'INT',
  page: 1,
  eighths: 8,
  speaking: [],
  omitted,
});
const shot = (sceneId: string, number: string, done = false): Shot => ({ id: `shot_${number}`, sceneId, number, size: 'WS', description: '', done });

test('the picker leaves omitted scenes out and counts done shots of the scenes that have some', () => {
  const scenes = [scene('a', '12'), scene('b', undefined), scene('c', '13', true)];
  const labels = shotScenes(scenes, [shot('a', '12A', true), shot('a', '12B'), shot('c', '13A')]).map((one) => one.label);
  expect(labels).toEqual(['12. INT. ROOM a - DAY 1/2', '2. INT. ROOM b - DAY']);
});

describe('shot actions on the real core', () => {
  let notices: string[] = [];
  beforeEach(() => {
    notices = [];
    const target = new EventTarget();
    target.addEventListener(noticeEvent, (event) => notices.push((event as CustomEvent<string>).detail));
    vi.stubGlobal('window', target);
  });

  test('added shots follow the scene, fill a gap, undo as one step each, and a number too long is refused', async () => {
    const store = new WorkspaceStore(await loadCore({ wasmBinary }));
    const fountain = 'INT. KITCHEN - DAY #12#\n\nMAYA\nNow.\n\nEXT. ROOF - DAY #1234567890ABCDEF#\n\nJO\nLater.\n';
    store.run('document.open', { text: JSON.stringify(store.core.call('fountain.read', { text: fountain })) });
    const records = productionStoreOf(store);
    const [kitchen, roof] = records.query('production.scenes', {});
    const actions = shotActions(records);
    const shots = () => (records.production.shots as Shot[]).map((one) => one.number);

    const first = actions.add(kitchen.id);
    expect(first).toMatch(/^shot_[0-9a-f]{12}4[0-9a-f]{3}$/);
    actions.add(kitchen.id);
    actions.add(kitchen.id);
    expect(shots()).toEqual(['12A', '12B', '12C']);
    actions.remove((records.production.shots as Shot[])[1]);
    actions.add(kitchen.id);
    expect(shots()).toEqual(['12A', '12C', '12B']);
    store.run('workspace.undo', { delta: false });
    expect(shots()).toEqual(['12A', '12C']);

    expect(actions.add(roof.id)).toBeUndefined();
    expect(notices).toEqual(['The next shot number would be longer than 16 characters; shorten the scene number first.']);
    expect(shots()).toEqual(['12A', '12C']);
  });
});
