// The person window's editors painted as its parts share them: a field to correct in light red, the tag
// editors in dark grey (and the search's tinted while its filter is off); and whether the person is being
// edited. The window's parts build on it.
#include "registers/janelas/Form_Cadastro_Pessoa.h"

#include <QColor>
#include <QEvent>
#include <QLineEdit>
#include <QPalette>

#include "registers/janelas/JanelasCadastro.h"

namespace qv::registers {

namespace pessoa_editores_detail {

const QColor kTextoTags(63, 63, 63);
// The search's tag editor is white while it filters and tinted while the filter is off.
const QColor kTagsFechadas(0, 190, 190);

void Cores(QLineEdit* editor) {
  QPalette p = editor->palette();
  p.setColor(QPalette::Text, kTextoTags);
  if (editor->objectName() == QStringLiteral("tedtPesquisaTags"))
    p.setColor(QPalette::Base, editor->isReadOnly() ? kTagsFechadas : QColor(Qt::white));
  editor->setPalette(p);
}

class FocoTags : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* alvo, QEvent* e) override {
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
      if (auto* editor = qobject_cast<QLineEdit*>(alvo)) Cores(editor);
    return false;
  }
};

}  // namespace pessoa_editores_detail

using namespace pessoa_editores_detail;

void TForm_Cadastro_Pessoa::CoresTags(QLineEdit* editor) { Cores(editor); }

void TForm_Cadastro_Pessoa::PintaTags(QLineEdit* editor) {
  CoresTags(editor);
  editor->installEventFilter(new FocoTags(editor));
}

bool TForm_Cadastro_Pessoa::EmEdicaoDados() const { return janelas::EmEdicao(cdsDados); }

void TForm_Cadastro_Pessoa::Marca(const char* editor, bool corrigir) {
  if (auto* w = findChild<QWidget*>(QString::fromLatin1(editor)))
    w->setStyleSheet(corrigir ? QStringLiteral("background-color: rgb(255, 210, 210);") : QString());
}

}  // namespace qv::registers
