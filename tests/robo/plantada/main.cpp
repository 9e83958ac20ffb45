// The typing sweep's planted faults: a program on the robot's screen, with the house's rules of the keys,
// whose two windows each hold a fault of a class the sweep must refuse where it finds it.
//
// - "Chaves Plantadas": a window with no box, as the API keys' one, that puts the cursor on its "Nova
//   Chave" itself once it is up: the space of a run typed as it opens presses it, and a key is "created".
// - "Código Plantado": a code box written into its record's whole-number field as the text typed, with no
//   refusal at the key: a letter raises the record's "Valor inválido para o campo 'CODIGOEXTERNO'" in a box.
#include "platform/data/DataSet.h"
#include "platform/ui/AccessibleNames.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/QtUiService.h"
#include "platform/ui/TeclasAntecipadas.h"
#include "platform/ui/TypingFocus.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>
#include <utility>

namespace {

QWidget* Chaves(QWidget* principal) {
  auto* janela = new QWidget(principal, Qt::Tool);
  janela->setAttribute(Qt::WA_DeleteOnClose);
  janela->setWindowTitle(QStringLiteral("Chaves Plantadas"));
  auto* nova = new QPushButton(QStringLiteral("Nova Chave"), janela);
  QObject::connect(nova, &QPushButton::clicked, janela, [janela] {
    QMessageBox::information(janela, QStringLiteral("Plantada"), QStringLiteral("Chave criada."));
  });
  auto* coluna = new QVBoxLayout(janela);
  coluna->addWidget(new QLabel(QStringLiteral("Chaves de acesso cadastradas"), janela));
  coluna->addWidget(nova);
  coluna->addWidget(new QTableWidget(0, 3, janela));
  // The fault: the window's own step, after the rules have put the keys elsewhere.
  QTimer::singleShot(200, nova, [nova] { nova->setFocus(Qt::OtherFocusReason); });
  return janela;
}

QWidget* Codigo(QWidget* principal) {
  auto* janela = new QWidget(principal, Qt::Window);
  janela->setAttribute(Qt::WA_DeleteOnClose);
  janela->setWindowTitle(QStringLiteral("Código Plantado"));
  auto* registro = new qv::data::DataSet;
  registro->AddFieldDef("CODIGOEXTERNO", qv::data::TFieldType::ftInteger);
  registro->CreateDataSet();
  registro->Append();
  QObject::connect(janela, &QObject::destroyed, [registro] { delete registro; });
  auto* codigo = new QLineEdit(janela);
  // The fault: what is typed goes to the field as it is, letters and all.
  QObject::connect(codigo, &QLineEdit::textEdited, janela, [registro](const QString& t) {
    qv::ui::guarded([&] { registro->FieldByName("CODIGOEXTERNO").SetValue(qv::data::Variant(t.toStdString())); });
  });
  auto* form = new QFormLayout(janela);
  form->addRow(QStringLiteral("Destinatário"), codigo);
  form->addRow(QStringLiteral("Observação"), new QLineEdit(janela));
  return janela;
}

}  // namespace

int main(int argc, char** argv) {
  qv::ui::GuardedApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("plantada"));
  qv::ui::nameInputsOnShow(app);
  qv::ui::mnemonicsClickAtOnce(app);
  qv::ui::typingFocusRules(app);
  qv::ui::setService(std::make_unique<qv::ui::QtUiService>());
  QWidget principal;
  principal.setWindowTitle(QStringLiteral("Plantada"));
  auto* coluna = new QVBoxLayout(&principal);
  for (const auto& [legenda, abre] : {std::pair{QStringLiteral("Chaves Plantadas"), &Chaves},
                                      std::pair{QStringLiteral("Código Plantado"), &Codigo}}) {
    auto* botao = new QPushButton(legenda, &principal);
    botao->setFocusPolicy(Qt::NoFocus);
    QObject::connect(botao, &QPushButton::clicked, &principal, [&principal, abre = abre] {
      QWidget* janela = abre(&principal);
      janela->show();
      janela->activateWindow();
    });
    coluna->addWidget(botao);
  }
  principal.resize(400, 200);
  principal.show();
  return QApplication::exec();
}
