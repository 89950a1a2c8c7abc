import { useMemo } from 'react';
import type { SceneEntry } from '../../core/productionTypes';
import { useProduction, useProductionStore } from '../../app/production/productionStore';
import { useWorkspace } from '../../app/workspaceStore';
import { sceneLabel } from '../breakdown/breakdownText';
import { postActions, type PostActions } from './postActions';
import { postLists, type PostLists } from './postRecords';
import type { Choice } from './postText';

/** What every tab draws from: the lists, the script's scenes and the controls. */
export interface Post {
  lists: PostLists;
  scenes: SceneEntry[];
  /** "No scene" and the scenes as "{number}. {heading}". */
  sceneChoices: Choice[];
  /** A list's ids in its view's order, as the core sorts them. */
  order(list: 'editNotes' | 'musicCues' | 'adr' | 'festivals'): string[];
  actions: PostActions;
  readOnly: boolean;
}

export interface PostTabProps {
  post: Post;
}

export function usePost(readOnly: boolean): Post {
  const store = useWorkspace();
  const records = useProductionStore();
  const { production } = useProduction();
  const lists = useMemo(() => postLists(production), [production]);
  const scenes = store.query('document', 'production.scenes', {});
  const sceneChoices = useMemo(
    () => [{ value: '', label: 'No scene' }, ...scenes.map((scene, index) => ({ value: scene.id, label: sceneLabel(scene, index) }))],
    [scenes],
  );
  const actions = useMemo(() => postActions(store), [store]);
  return { lists, scenes, sceneChoices, order: (list) => records.query('post.order', { list }), actions, readOnly };
}
