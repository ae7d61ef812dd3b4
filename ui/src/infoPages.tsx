// The fixed texts of the three information pages.

import type { ComponentChildren } from "preact";
import { CONTACT_EMAIL, CONTACT_WEBSITE } from "./contact";
import { InfoIssue } from "./InfoIssue";
import { InfoRow } from "./InfoRow";
import { InfoSection } from "./InfoSection";
import { InfoStep } from "./InfoStep";

export type InfoPageKey = "howto" | "support" | "tos";

export interface InfoPageContent {
  title: string;
  body: ComponentChildren;
}

const stepRows: [string, string][] = [
  ["MouseClick / Move", "Send a click or move the cursor to a screen coordinate."],
  ["MouseDown / Up", "Hold or release a mouse button — useful for held-drag actions."],
  ["KeyPress", "Tap a key (down + up). Use KeyDown / KeyUp for held keys."],
  ["TypeText", "Type a full string character-by-character into the target."],
  ["Delay", "Pause for a set number of milliseconds between steps."],
  ["WaitForPixel", "Pause until a screen coordinate matches a specific color."],
  ["LoopStart / End", "Repeat a block of steps N times within a single run."],
];

const howto = (
  <>
    <InfoSection title="GETTING STARTED">
      <InfoStep
        n="01"
        text="Create a profile with the + icon in the sidebar, or import a ready-made game preset with the download icon."
      />
      <InfoStep
        n="02"
        text="Select the profile to open the editor, then build its sequence with Add Step: mouse clicks, key presses, delays and more."
      />
      <InfoStep
        n="03"
        text="Press RUN in the bottom bar, or set a hotkey in the profile settings to start the profile from any window."
      />
    </InfoSection>
    <InfoSection title="STEPS">
      {stepRows.map(([label, value]) => (
        <InfoRow key={label} label={label} value={value} />
      ))}
    </InfoSection>
    <InfoSection title="TARGET WINDOW">
      <p class="info-p">
        Set the target window in the profile settings (the sliders icon). Once it is set, the macro
        pauses whenever that window loses the focus and resumes as soon as it has it back, so
        switching to another window never sends clicks into the wrong application.
      </p>
    </InfoSection>
    <InfoSection title="BACKGROUND MODE">
      <p class="info-p">
        With background mode switched on in the profile settings, the input goes as Windows
        PostMessage messages straight into the target window's message queue, so the game receives
        key strokes and mouse events while another window has the focus.
      </p>
      <p class="info-p warn">
        Background mode does not work with games that read input through DirectInput or raw-input
        hooks, which includes most games with anti-cheat protection. It works best with Roblox,
        Minecraft and games that run in a browser.
      </p>
    </InfoSection>
    <InfoSection title="HUMANIZATION">
      <p class="info-p">
        The humanization panel (the gear icon) moves each click a random few pixels, adds random
        variance to the delays and switches on curved (Bézier) cursor movement, which makes the
        played patterns harder to detect as automated.
      </p>
    </InfoSection>
    <InfoSection title="RECORDING">
      <p class="info-p">
        Press RECORD, do what you want repeated in the target application, then stop. Quillon
        captures every mouse click, movement, key press and scroll, and puts in the delays between
        them automatically.
      </p>
    </InfoSection>
  </>
);

const issues: [string, string][] = [
  [
    "The macro runs but nothing happens in my game.",
    "Check that the target window is set correctly, and run the game in windowed or borderless mode: exclusive full-screen mode blocks PostMessage input.",
  ],
  [
    "Background Mode isn't working.",
    "Background mode uses Windows PostMessage, which does not reach games that use DirectInput, raw input or anti-cheat protection. Switch it off and use the focus mode instead.",
  ],
  [
    "The macro pauses and never resumes.",
    "Check that the target window's name matches. A part of the name is enough, such as just the game's name: Roblox or Minecraft.",
  ],
  [
    "Mouse clicks are landing in the wrong spot.",
    "Ensure your display is set to 100% DPI scaling. High-DPI scaling can offset screen coordinates.",
  ],
  [
    "Recording captures too many mouse move events.",
    "That is normal. Delete the MouseMove steps you don't need after recording, or move the mouse less while you record.",
  ],
];

const support = (
  <>
    <InfoSection title="CONTACT">
      <InfoRow label="Website" value={CONTACT_WEBSITE} />
      <InfoRow label="Email" value={CONTACT_EMAIL} />
    </InfoSection>
    <InfoSection title="COMMON ISSUES">
      {issues.map(([q, a]) => (
        <InfoIssue key={q} q={q} a={a} />
      ))}
    </InfoSection>
    <InfoSection title="FEATURE REQUESTS & BUGS">
      <p class="info-p">
        Send problem reports and feature requests through {CONTACT_WEBSITE}. Please include your
        Windows version, the name of the game or application, and the steps that lead to the
        problem.
      </p>
    </InfoSection>
  </>
);

const terms: [string, string][] = [
  [
    "1. ACCEPTANCE",
    "By installing or using Quillon you accept these terms. If you do not accept them, do not install or use the software.",
  ],
  [
    "2. LICENSE",
    "You are granted a personal, non-exclusive, non-transferable license to install and use Quillon on computers that you own or control. All rights not expressly granted remain with the maker.",
  ],
  [
    "3. PERMITTED USE",
    "You may use Quillon to automate input on your own computer, in applications and games whose rules allow such automation.",
  ],
  [
    "4. PROHIBITED USE",
    "You may not use Quillon to break the terms of service of any game or application, to gain an unfair advantage over other players, to harm or disturb others, or for any unlawful purpose. You may not resell, sublicense or redistribute the software.",
  ],
  [
    "5. DISCLAIMER OF WARRANTIES",
    'Quillon is provided "as is", without warranty of any kind, express or implied, including the warranties of merchantability, fitness for a particular purpose and non-infringement.',
  ],
  [
    "6. LIMITATION OF LIABILITY",
    "To the fullest extent the law allows, the maker is not liable for any damages arising from the use of or the inability to use Quillon, including lost data, suspended or banned accounts and lost profits.",
  ],
  [
    "7. CHANGES",
    "These terms may change with new versions of the software. Continuing to use Quillon after a change means that you accept the changed terms.",
  ],
  [
    "8. GOVERNING LAW",
    "These terms are governed by the laws of the maker's place of business, without regard to its conflict-of-law rules.",
  ],
];

const tos = (
  <>
    {terms.map(([title, text]) => (
      <InfoSection key={title} title={title}>
        <p class="info-p">{text}</p>
      </InfoSection>
    ))}
  </>
);

export const infoPages: Record<InfoPageKey, InfoPageContent> = {
  howto: { title: "// HOW TO USE", body: howto },
  support: { title: "// SUPPORT", body: support },
  tos: { title: "// TERMS OF SERVICE", body: tos },
};
