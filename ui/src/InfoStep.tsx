export function InfoStep({ n, text }: { n: string; text: string }) {
  return (
    <div class="info-step">
      <span class="info-step-n">{n}</span>
      <span class="info-step-text">{text}</span>
    </div>
  );
}
