import type { ComponentChildren } from "preact";

export function InfoSection({ title, children }: { title: string; children: ComponentChildren }) {
  return (
    <section class="info-section">
      <div class="info-section-title">{title}</div>
      {children}
    </section>
  );
}
