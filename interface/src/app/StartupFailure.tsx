export function StartupFailure({ reason }: { reason: string }) {
  return (
    <div className="startup-failure" role="alert" data-testid="startup-failure">
      <h1>Quillane could not start</h1>
      <p>{reason}</p>
    </div>
  );
}
