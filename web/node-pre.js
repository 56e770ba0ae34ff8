// Under Node (the tests and the command-line probe) there is no browser: the device's languages
// come from the environment, as SDL reads them on the desktop.
if (typeof navigator === "undefined") {
  const locale = process.env.LC_ALL || process.env.LC_MESSAGES || process.env.LANG || "";
  const language = locale.split(/[.@]/)[0].replace("_", "-");
  globalThis.navigator = {
    languages: language && language !== "C" && language !== "POSIX" ? [language] : [],
  };
}
