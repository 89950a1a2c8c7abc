import { useEffect } from 'react';
import type { ProjectCommands } from './projectCommands';

/** Opens a file dropped anywhere on the window, as Open would, unless a place took it. */
export function useFileDrop(commands: ProjectCommands): void {
  useEffect(() => {
    const carriesFiles = (event: DragEvent) => event.dataTransfer?.types.includes('Files') ?? false;
    const onDragOver = (event: DragEvent) => {
      // Without this the web view would navigate to the dropped file.
      if (carriesFiles(event)) event.preventDefault();
    };
    const onDrop = (event: DragEvent) => {
      // A place that takes files itself (the storyboard, the previs board) has already kept them.
      if (!carriesFiles(event) || event.defaultPrevented) return;
      event.preventDefault();
      const file = event.dataTransfer?.files[0];
      if (file) void commands.open(file);
    };
    window.addEventListener('dragover', onDragOver);
    window.addEventListener('drop', onDrop);
    return () => {
      window.removeEventListener('dragover', onDragOver);
      window.removeEventListener('drop', onDrop);
    };
  }, [commands]);
}
