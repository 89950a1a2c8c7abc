import { describe, expect, test } from 'vitest';
import { defaultPreferences, readPreferences } from './preferences';

describe('reading the stored preference record', () => {
  test.each([
    ['nothing stored', null, {}],
    ['text that is not JSON', '{zoom:', {}],
    ['a list instead of a record', '[1,2]', {}],
    ['stored flags as they are', '{"focus":true,"quietChecks":false,"showChecks":true}', { focus: true, quietChecks: false, showChecks: true }],
    ['a flag of another type keeps its default', '{"quietChecks":"no"}', {}],
    ['zoom clamped', '{"zoom":5}', { zoom: 2 }],
    ['zoom not a number', '{"zoom":"big"}', {}],
    ['volume clamped', '{"volume":-1}', { volume: 0 }],
    ['volume not a number gives none', '{"volume":"loud"}', { volume: 0 }],
    ['sprint rounded and clamped', '{"sprintMinutes":2.6}', { sprintMinutes: 5 }],
    ['a goal of nothing', '{"goal":null}', { goal: null }],
    ['a goal in an unknown unit', '{"goal":{"amount":3,"unit":"scenes"}}', {}],
    ['a goal in pages', '{"goal":{"amount":3,"unit":"pages"}}', { goal: { amount: 3, unit: 'pages' } }],
    ['an unknown theme and sound', '{"theme":"neon","sound":"jazz"}', {}],
    ['shield only off when stored false', '{"shield":0}', {}],
    ['check-ins only on when stored true', '{"checkIns":"yes"}', {}],
    ['more contrast, less motion', '{"contrast":"more","motion":"reduce"}', { contrast: 'more', motion: 'reduce' }],
  ])('%s', (_name, text, expected) => {
    expect(readPreferences(text)).toEqual({ ...defaultPreferences, ...expected });
  });
});
