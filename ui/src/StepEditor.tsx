// Placeholder until the step editor lands.
export function StepEditor() {
  return <div class="editor" />;
}
