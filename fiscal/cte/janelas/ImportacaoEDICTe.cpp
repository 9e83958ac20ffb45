// "Importar EDI (.Txt)": CT-e created from a shipper's text file of NF-e, one per pre-document: the
// window chooses the file, asks for the defaults and shows the waits and the refusals; the CT-e
// model reads the file and builds and inserts the CT-e.
#include "fiscal/cte/janelas/Form_Cadastro_CTe.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "core/data/ClasseBase.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/EditoresDados.h"
#include "core/net/Sessao.h"
#include "fiscal/cte/modelo/CTeDoEDI.h"
#include "platform/ui/UiService.h"

namespace qv::cte {

using qv::core::TClasseBase;
using qv::core::gui::API;
using qv::data::Variant;
using enum qv::core::TMensagem;

namespace {

std::function<std::string()>& EscolheArquivoEDI() {
  static std::function<std::string()> f;
  return f;
}
std::function<bool(PadroesEDI&)>& DialogoEDI() {
  static std::function<bool(PadroesEDI&)> f;
  return f;
}

// The defaults dialog: the product, the outgoing CFOP, the payer and the observation.
class TForm_Input_EDI : public QDialog {
 public:
  TForm_Input_EDI(QWidget* dono, const PadroesEDI& p) : QDialog(dono) {
    setObjectName(QStringLiteral("Form_Input_EDI"));
    setWindowTitle(QStringLiteral("Importar EDI"));
    auto* f = new QFormLayout(this);
    produto_ = new QLineEdit(QString::fromStdString(p.produto));
    produto_->setObjectName(QStringLiteral("edtProduto"));
    qv::core::gui::Maiusculas(produto_);
    f->addRow(QStringLiteral("Produto Predominante"), produto_);
    cfop_ = new QComboBox;
    cfop_->setObjectName(QStringLiteral("lcbCFOP"));
    TClasseBase cfops("TCfop");
    cfops.SetFiltro("TIPO", qv::core::tcIgual, Variant("S"));
    auto lista = cfops.BDToList();
    std::sort(lista.begin(), lista.end(), [](const auto& a, const auto& b) {
      return a->GetCampo("CFOP").AsString() < b->GetCampo("CFOP").AsString();
    });
    for (const auto& c : lista) {
      cfop_->addItem(QString::fromStdString(c->GetCampo("CFOP").AsString()),
                     QVariant::fromValue<qlonglong>(c->GetCampo("CODIGO").TryInt64().value_or(0)));
      if (c->GetCampo("CODIGO").TryInt64().value_or(0) == (p.cfop ? p.cfop : 431)) cfop_->setCurrentIndex(cfop_->count() - 1);
    }
    f->addRow(QStringLiteral("CFOP"), cfop_);
    tomador_ = new QComboBox;
    tomador_->setObjectName(QStringLiteral("lcbTomador"));
    tomador_->addItems({QStringLiteral("Remetente"), QStringLiteral("Expedidor"), QStringLiteral("Recebedor"),
                        QStringLiteral("Destinatário"), QStringLiteral("Outros")});
    tomador_->setCurrentIndex(std::clamp(p.tomador, 0, 4));
    f->addRow(QStringLiteral("Tomador"), tomador_);
    observacao_ = new QPlainTextEdit(QString::fromStdString(p.observacao));
    observacao_->setObjectName(QStringLiteral("mObrservacao"));
    f->addRow(QStringLiteral("Observação"), observacao_);
    auto* botoes = new QDialogButtonBox;
    ok_ = botoes->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A CT-e needs its predominant product.
    connect(produto_, &QLineEdit::editingFinished, this,
            [this] { ok_->setEnabled(!produto_->text().trimmed().isEmpty()); });
    f->addRow(botoes);
  }
  PadroesEDI Padroes() const {
    PadroesEDI p;
    p.produto = produto_->text().trimmed().toUpper().toStdString();
    p.cfop = cfop_->currentData().toLongLong();
    p.tomador = tomador_->currentIndex();
    p.observacao = observacao_->toPlainText().toStdString();
    return p;
  }

 private:
  QLineEdit* produto_ = nullptr;
  QComboBox* cfop_ = nullptr;
  QComboBox* tomador_ = nullptr;
  QPlainTextEdit* observacao_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace

void TForm_Cadastro_CTe::SetEscolheArquivoEDI(std::function<std::string()> f) { EscolheArquivoEDI() = std::move(f); }
void TForm_Cadastro_CTe::SetDialogoEDI(std::function<bool(PadroesEDI&)> f) { DialogoEDI() = std::move(f); }

void TForm_Cadastro_CTe::ImportarEDI() {
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::EmpresaLogada(), qv::app::tpDocCTE);
  const auto& secao = cfg.CTe();
  const std::string caminho =
      EscolheArquivoEDI() ? EscolheArquivoEDI()()
                          : QFileDialog::getOpenFileName(this, {}, {}, QStringLiteral(".txt (*.txt)")).toStdString();
  if (caminho.empty()) return;
  std::vector<LinhaEDI> linhas;
  {
    qv::ui::EsperaAberta espera("Capturando arquivo, aguarde...");
    linhas = AbreArquivoEDI(caminho);
  }
  if (linhas.empty()) return;

  PadroesEDI padroes;
  padroes.cfop = static_cast<std::int64_t>(secao.codcfop());
  padroes.tomador = static_cast<int>(secao.tomador());
  padroes.observacao = secao.observacaogeral();
  if (DialogoEDI()) {
    if (!DialogoEDI()(padroes)) return;
  } else {
    TForm_Input_EDI dialogo(this, padroes);
    if (dialogo.exec() != QDialog::Accepted) return;
    padroes = dialogo.Padroes();
  }

  try {
    qv::ui::EsperaAberta espera("Preparando dados e inserindo Cte(s), aguarde...");
    InsereCTeEDI(linhas, padroes);
  } catch (const RecusaEDI& recusa) {
    API::Mensagem(recusa.Mensagem(), TmAdvertencia);
  }
}

}  // namespace qv::cte
