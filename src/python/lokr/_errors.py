"""The exceptions and warnings of LOKR's calls."""


class Failure(Exception):
    """A numbered failure of the program: `number` and its `text` as the program shows it;
    `what` names the file or value it concerns, when there is one."""

    def __init__(self, number: int, text: str, what: str = ""):
        self.number = number
        self.text = text
        self.what = what
        message = f"error {number}: {text}"
        if what:
            message += f" ({what})"
        super().__init__(message)


class LoopWarning(UserWarning):
    """A warning of the design or the analysis: `code` is the warning's number for the
    active loop, or its kind for a charge-pump loop ("unstable"), as the JSON names it."""

    def __init__(self, code, text: str, corrected: bool = False):
        self.code = code
        self.text = text
        self.corrected = corrected
        super().__init__(f"warning {code}: {text}")
