// The maker's contact settings shown on the support page.
export const CONTACT_WEBSITE = "https://quillon.example.com";
export const CONTACT_EMAIL = "support@quillon.example.com";
