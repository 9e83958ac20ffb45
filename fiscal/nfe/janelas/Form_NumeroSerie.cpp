/*
 * Asks for a starting number and series, checks the pair and hands it back. NumeracaoInicial
 * builds the window through the registry, fills both boxes, sets Tipo and runs it modally; it
 * knows the dialog only through its object names and Qt properties. btConfirmarClick validates,
 * asks the numbering of that Tipo for the next number and puts the needed questions to the user.
 * Numero and Serie are written only after the last answer, so a Numero still at 0 means nothing
 * was confirmed.
 */
#include "fiscal/nfe/janelas/Form_NumeroSerie.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <memory>

#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/RegistroJanelas.h"
#include "core/net/DAOConexao.h"
#include "fiscal/nfe/janelas/NumeracaoDocumento.h"
#include "platform/ui/ErrorGuard.h"

namespace qv::nfe {

using qv::core::gui::API;
using enum qv::core::TMensagem;

namespace {

// Text that is not a number, an empty box included, reads as 1, while a typed 0 stays 0 and is
// refused later by btConfirmarClick. The validator stops at nine digits, so the largest entry,
// 999999999, still fits an int.
int Inteiro(const QLineEdit* e) {
  bool ok = false;
  const int v = e->text().trimmed().toInt(&ok);
  return ok ? v : 1;
}

}  // namespace

TForm_NumeroSerie::TForm_NumeroSerie(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form_NumeroSerie"));
  setWindowTitle(QStringLiteral("Digite o número e série"));
  setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);
  auto* g = new QGridLayout(this);
  g->addWidget(new QLabel(QStringLiteral("Digite a numeração inicial")), 0, 0, 1, 2);
  auto campo = [this](const char* nome, const char* dica) {
    auto* e = new QLineEdit(QStringLiteral("1"));
    e->setObjectName(QString::fromLatin1(nome));
    e->setToolTip(QString::fromUtf8(dica));
    // Digits only, as the keys the field lets through.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), e));
    return e;
  };
  cxTextEdit1_ = campo("cxTextEdit1", "Digite o número da primeira nota que será emitida pelo sistema. ");
  cxTextEdit2_ = campo("cxTextEdit2", "Digite a série da primeira nota que será emitida pelo sistema. ");
  g->addWidget(new QLabel(QStringLiteral("Número")), 1, 0);
  g->addWidget(cxTextEdit1_, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("Série")), 2, 0);
  g->addWidget(cxTextEdit2_, 2, 1);
  auto* confirmar = new QPushButton(QStringLiteral("Confirmar"));
  confirmar->setObjectName(QStringLiteral("btConfirmar"));
  auto* cancelar = new QPushButton(QStringLiteral("Cancelar"));
  cancelar->setObjectName(QStringLiteral("cxButton2"));
  auto* botoes = new QHBoxLayout;
  botoes->addStretch(1);
  botoes->addWidget(confirmar);
  botoes->addWidget(cancelar);
  g->addLayout(botoes, 3, 0, 1, 2);
  // A small question of its own size, not stretched over the screen.
  g->setSizeConstraint(QLayout::SetFixedSize);
  cxTextEdit1_->setMinimumWidth(160);
  connect(confirmar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { btConfirmarClick(); }); });
  connect(cancelar, &QPushButton::clicked, this, [this] { cxButton2Click(); });
}

void TForm_NumeroSerie::cxButton2Click() {
  // The flag is set before the dialog closes because NumeracaoInicial reads it once exec()
  // returns. Closing with Esc does not pass here; that case is caught by Numero still being 0.
  CancelaOperacao = true;
  reject();
}

bool TForm_NumeroSerie::btConfirmarClick() {
  const int numero = Inteiro(cxTextEdit1_);
  const int serie = Inteiro(cxTextEdit2_);
  auto* dao = qv::core::TDAOConexao::Instancia();
  // Without a connection object, or with a value that is not a number, the company counts as not 5
  // and the series range below is not applied.
  const bool pessoaFisica = dao && qv::core::Variant(dao->CampoEmpresa("TIPOIMPOSTO")).TryInt64().value_or(0) == 5;
  // Both ends are accepted: 920 and 969 pass, 919 and 970 are refused.
  if (pessoaFisica && (serie < 920 || serie > 969)) {
    API::Mensagem("Número de série inválido para pessoa física, selecione um número de série entre 920-969.",
                  TmAdvertencia);
    return false;
  }
  if (numero <= 0) {
    API::Mensagem("Número deve ser maior que zero (0).", TmAdvertencia);
    return false;
  }
  if (serie <= 0) {
    API::Mensagem("Série deve ser maior que zero (0).", TmAdvertencia);
    return false;
  }
  auto* numeracao = NumeracaoDocumento(Tipo);
  if (!numeracao) throw qv::core::AppError("Numeração não disponível para este tipo de documento.");
  const auto par = numeracao->GeraSerieNumero(serie);
  // The second element is the next number of the series. When it is missing, 1 is used, which
  // leads to the same two confirmations as a series with no numbers yet.
  const int proximo = par.size() > 1 ? par[1] : 1;
  bool aceito = false;
  // With a next number of 8: 8 is accepted without a question; 10 asks about the gap, naming 7 as
  // the last one, and then goes through both confirmations; 5 is refused if in use and otherwise
  // goes through both confirmations.
  if (proximo > 1) {
    if (numero < proximo) {
      // A number already issued or voided in the series is never issued again; a free number
      // below the next one (a gap) goes through the two confirmations.
      if (numeracao->NumeroEmUso(serie, numero)) {
        API::Mensagem("Já existe em nosso sistema o número " + std::to_string(numero) + " para essa série!",
                      TmAdvertencia);
        return false;
      }
    } else if (numero > proximo) {
      if (!API::Mensagem("A última numeração para essa série foi " + std::to_string(proximo - 1) +
                             ".\r\nDeseja emitir realmente com salto de numeração?",
                         TmConfirma))
        return false;
    } else {
      aceito = true;
    }
  }
  if (!aceito) {
    if (!API::Mensagem("Deseja utilizar esse número e série como numeração da nota?", TmConfirma)) return false;
    if (!API::Mensagem("Isso é importante, deseja realmente utilizar esse número e série como numeração da nota?",
                       TmConfirma))
      return false;
  }
  // Each refusal above returns before this point, so the dialog stays open with its results
  // untouched and the user can correct the boxes.
  Numero = numero;
  Serie = serie;
  accept();
  return true;
}

std::optional<std::pair<int, int>> NumeracaoInicialNFe(QWidget* pai, int serie) { return NumeracaoInicial(pai, 0, serie); }

std::optional<std::pair<int, int>> NumeracaoInicial(QWidget* pai, int tipo, int serie) {
  const auto entrada = qv::core::gui::TRegistroJanelas::Busca("TForm_NumeroSerie");
  // The unique_ptr owns the window, so it is destroyed on every way out, exceptions included. The
  // results must therefore be read before this function returns.
  std::unique_ptr<QWidget> w(entrada ? entrada->fabrica(pai) : nullptr);
  auto* dialogo = qobject_cast<QDialog*>(w.get());
  if (!dialogo) throw qv::core::AppError("Janela de numeração inicial não disponível.");
  if (auto* e = dialogo->findChild<QLineEdit*>(QStringLiteral("cxTextEdit1"))) e->setText(QStringLiteral("1"));
  if (auto* e = dialogo->findChild<QLineEdit*>(QStringLiteral("cxTextEdit2"))) e->setText(QString::number(serie));
  dialogo->setProperty("Tipo", tipo);
  dialogo->exec();
  if (dialogo->property("CancelaOperacao").toBool() || dialogo->property("Numero").toInt() <= 0) return std::nullopt;
  // The series comes first and the number second, the reverse of the order of the boxes on screen.
  return std::make_pair(dialogo->property("Serie").toInt(), dialogo->property("Numero").toInt());
}

}  // namespace qv::nfe
