import { view, type ViewId } from './views';

/** The place of a view whose work hasn't arrived yet: said plainly, with nothing made up. */
export function NotBuiltPanel({ id }: { id: ViewId }) {
  const { name, group } = view(id);
  return (
    <section className="not-built" data-testid="not-built" data-view={id} aria-label={name}>
      <p className="not-built__group">{group}</p>
      <h2>{name}</h2>
      <p>This part of Quillane is not built yet. Your script is safe in the Script view.</p>
    </section>
  );
}
