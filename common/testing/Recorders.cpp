#include "testing/Recorders.h"

namespace testing_support {

services::MsgResult MessageRecorder::show(const services::MessageBox &box)
{
    m_boxes.append(box);
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    return services::DefaultAnswer(box.buttons, box.defaultButton);
}

QStringList MessageRecorder::texts() const
{
    QStringList out;
    for (const auto &b : m_boxes)
        out.append(b.text);
    return out;
}

} // namespace testing_support
