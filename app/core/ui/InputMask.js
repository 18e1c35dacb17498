.pragma library

// Input masks of text fields. A mask is a pattern such as "99/99/9999": each character that has a definition is a
// slot for one typed character accepted by that definition's pattern; every other character is a literal that the
// mask writes by itself. "9" and "#" stand for any digit unless the caller defines them otherwise.

const defaultDefinitions = { "9": "[0-9]", "#": "[0-9]" }

function slotPattern(definitions, slot) {
    const own = definitions ? definitions[slot] : undefined
    const pattern = own !== undefined ? own : defaultDefinitions[slot]
    return pattern === undefined ? null : new RegExp("^(?:" + pattern + ")$")
}

/**
 * `text` fitted to `mask`: characters a slot refuses are dropped, literals are written where the mask has them
 * (a typed literal that matches is kept), and nothing goes beyond the mask's length. Literals after the last typed
 * character are left out, so that erasing a separator is possible.
 */
function format(mask, text, definitions) {
    if (!mask)
        return text
    let out = ""
    let m = 0
    for (let i = 0; i < text.length && m < mask.length; ++i) {
        const c = text[i]
        // The literals before the next slot are written only when this character lands: either it is one of them
        // or the slot accepts it.
        let literals = ""
        let k = m
        let typedLiteral = false
        while (k < mask.length && slotPattern(definitions, mask[k]) === null) {
            literals += mask[k]
            ++k
            if (c === mask[k - 1]) {
                typedLiteral = true
                break
            }
        }
        if (typedLiteral) {
            out += literals
            m = k
        } else if (k < mask.length && slotPattern(definitions, mask[k]).test(c)) {
            out += literals + c
            m = k + 1
        }
    }
    return out
}

/** Whether `text` fills every slot of `mask`. */
function isComplete(mask, text, definitions) {
    return !mask || (text.length === mask.length && format(mask, text, definitions) === text)
}
