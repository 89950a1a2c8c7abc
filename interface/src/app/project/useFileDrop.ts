import { useEffect, useState } from 'react';
import type { ProjectCommands } from './projectCommands';

/**
 * Opens a file dropped anywhere on the window, as Open would, unless a place took it. Answers
 * whether files are being dragged over the window, for the overlay that says what can be dropped.
 */
export function useFileDrop(commands: ProjectCommands): boolean {
  const [dragging, setDragging] = useState(false);
  useEffect(() => {
    const carriesFiles = (event: DragEvent) => event.dataTransfer?.types.includes('Files') ?? false;
    // Entering a child fires before leaving its parent: the overlay goes when every enter has left.
    let depth = 0;
    const onDragEnter = (event: DragEvent) => {
      if (!carriesFiles(event)) return;
      depth++;
      setDragging(true);
    };
    const onDragLeave = (event: DragEvent) => {
      if (!carriesFiles(event)) return;
      depth = Math.max(0, depth - 1);
      if (depth === 0) setDragging(false);
    };
    const onDragOver = (event: DragEvent) => {
      if (!carriesFiles(event)) return;
      // Over a place that takes files itself (it has accepted the drag already) no script opens.
      setDragging(!event.defaultPrevented);
      // Without this the web view would navigate to the dropped file.
      event.preventDefault();
    };
    const onDrop = (event: DragEvent) => {
      depth = 0;
      setDragging(false);
      // A place that takes files itself (the storyboard, the previs board) has already kept them.
      if (!carriesFiles(event) || event.defaultPrevented) return;
      event.preventDefault();
      const file = event.dataTransfer?.files[0];
      if (file) void commands.open(file);
    };
    window.addEventListener('dragenter', onDragEnter);
    window.addEventListener('dragleave', onDragLeave);
    window.addEventListener('dragover', onDragOver);
    window.addEventListener('drop', onDrop);
    return () => {
      window.removeEventListener('dragenter', onDragEnter);
      window.removeEventListener('dragleave', onDragLeave);
      window.removeEventListener('dragover', onDragOver);
      window.removeEventListener('drop', onDrop);
    };
  }, [commands]);
  return dragging;
}
