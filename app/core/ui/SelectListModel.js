.pragma library

// Options of a select are plain objects { label, value }: the label is shown, the value (a text) is passed back.

/** An option of a select. */
function option(label, value) {
    return { label: label, value: value }
}

/** The label of the first option whose value equals `value`, or undefined when none has it. */
function findByValue(options, value) {
    if (!options)
        return undefined
    for (let i = 0; i < options.length; ++i) {
        if (options[i].value === value)
            return options[i].label
    }
    return undefined
}
