/*
 * Builds a read-only account picker in which the chosen account's key travels as a dynamic
 * property of the code box. CriaGrupo creates the boxes with key 0, Define then writes key and
 * texts together, and Chave reads the key back for the queries. Escolhe runs a window obtained
 * from AbrePesquisa and hands its answer to Define.
 */
#include "reportwindows/finance/PlanoContaFiltro.h"

#include "core/base/Erros.h"
#include "core/gui/RegistroJanelas.h"
#include "reports/framework/Form_Rel_Declarativo.h"

#include <QBoxLayout>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

namespace qv::reports::plano_conta {

namespace {
constexpr const char* kChave = "chavePlanoConta";
}

QGroupBox* CriaGrupo(TForm_Rel_Declarativo& d, const char* caixa, const QString& titulo, const char* botao,
                     const char* codigo, const char* nome) {
  QWidget* grupoCaixa = d.findChild<QWidget*>(QStringLiteral("grp") + caixa);
  QWidget* corpo = grupoCaixa->parentWidget();
  auto* grupo = new QGroupBox(titulo, corpo);
  grupo->setObjectName(QStringLiteral("gbPlanoConta"));
  auto* l = new QHBoxLayout(grupo);
  auto* b = new QPushButton(QStringLiteral("..."), grupo);
  b->setObjectName(QString::fromLatin1(botao));
  auto* c = new QLineEdit(grupo);
  c->setObjectName(QString::fromLatin1(codigo));
  c->setReadOnly(true);
  c->setMaximumWidth(90);
  c->setProperty(kChave, 0);
  auto* n = new QLineEdit(grupo);
  n->setObjectName(QString::fromLatin1(nome));
  n->setReadOnly(true);
  l->addWidget(b);
  l->addWidget(c);
  l->addWidget(n, 1);
  auto* coluna = qobject_cast<QBoxLayout*>(corpo->layout());
  // Without a box layout, or when the layout does not hold the check box's group (indexOf gives
  // -1), the new group goes to the end.
  const int depois = coluna ? coluna->indexOf(grupoCaixa) : -1;
  if (depois >= 0)
    coluna->insertWidget(depois + 1, grupo);
  else
    corpo->layout()->addWidget(grupo);
  return grupo;
}

void Define(QLineEdit& codigo, QLineEdit& nome, qint64 chave, const QString& codigoPlano, const QString& descricao) {
  // A key of 0 or less stores 0 and blanks both boxes, whatever texts came with it.
  const bool escolhido = chave >= 1;
  codigo.setProperty(kChave, escolhido ? chave : 0);
  codigo.setText(escolhido ? codigoPlano : QString());
  nome.setText(escolhido ? descricao : QString());
}

qint64 Chave(const QLineEdit& codigo) { return codigo.property(kChave).toLongLong(); }

QDialog* AbrePesquisa(QWidget& pai) {
  const auto entrada = qv::core::gui::TRegistroJanelas::Busca("TForm_Pesquisa_PlanoConta");
  if (!entrada) throw qv::core::AppError(qv::core::gui::TRegistroJanelas::kIndisponivel);
  QWidget* janela = entrada->fabrica(&pai);
  auto* dialogo = qobject_cast<QDialog*>(janela);
  if (!dialogo) {
    // The factory has already built the widget and nothing here keeps it, so it goes before the
    // throw.
    delete janela;
    throw qv::core::AppError(qv::core::gui::TRegistroJanelas::kIndisponivel);
  }
  return dialogo;
}

void Escolhe(QDialog& pesquisa, QLineEdit& codigo, QLineEdit& nome) {
  pesquisa.exec();
  QStringList r;
  // The window is known here only as a QDialog, so its answer is fetched by method name. If that
  // call fails, r stays empty and counts as nothing chosen.
  QMetaObject::invokeMethod(&pesquisa, "Resultado", Qt::DirectConnection, Q_RETURN_ARG(QStringList, r));
  if (r.size() == 3)
    Define(codigo, nome, r[0].toLongLong(), r[1], r[2]);
  else
    Define(codigo, nome, 0, {}, {});
}

}  // namespace qv::reports::plano_conta
