#include "taxfiles/janelas/JanelaArquivoFiscal.h"

#include <filesystem>

#include <QKeyEvent>

#include "app/sessao/Sistema.h"
#include "core/data/ClasseBase.h"
#include "core/net/DAOConexao.h"
#include "core/net/Notificador.h"
#include "platform/ui/UiService.h"
#include "taxfiles/requests/ThreadArquivoFiscal.h"

namespace qv::arquivosfiscais {

using qv::data::Date;

namespace janela_detail {

QString Q(const std::string& s) { return QString::fromStdString(s); }

bool Gerando(TTipoArquivoFiscal tipo) {
  const auto* s = qv::app::TSistema::Instancia();
  if (!s) return false;
  switch (tipo) {
    case TTipoArquivoFiscal::Sintegra: return s->GerandoSintegra();
    case TTipoArquivoFiscal::SpedFiscal: return s->GerandoSpedFiscal();
    case TTipoArquivoFiscal::SpedContribuicoes: return s->GerandoSpedContribuicao();
    case TTipoArquivoFiscal::FechamentoMensal: break;
  }
  return false;
}

}  // namespace janela_detail

using namespace janela_detail;

void PreencheMeses(QComboBox& combo) {
  for (int m = 1; m <= 12; ++m) combo.addItem(QString::fromUtf8(NomeMes(m)));
}

Date MesAnterior(Date hoje) { return Date(hoje.Ano(), hoje.Mes(), 1).AddMeses(-1); }

Date UltimoDia(int mes, int ano) { return Date(ano, mes, 1).AddMeses(1).AddDias(-1); }

void TVerificacaoNaTela::MostraEspera(const std::string& texto, bool noTopo) { qv::ui::service().showWait(Q(texto), noTopo); }
void TVerificacaoNaTela::FechaEspera() { qv::ui::service().closeWait(); }
QPushButton* BotaoNomeado(const char* nome, const char* texto) {
  auto* b = new QPushButton(QString::fromUtf8(texto));
  b->setObjectName(QString::fromLatin1(nome));
  return b;
}

bool TeclaDescartadaEmCodigo(const QKeyEvent& k) {
  const QString t = k.text();
  const bool digito = t.size() == 1 && t[0].isDigit();
  const bool navega = k.key() == Qt::Key_Backspace || k.key() == Qt::Key_Tab || k.key() == Qt::Key_Backtab ||
                      k.key() == Qt::Key_Left || k.key() == Qt::Key_Right || k.key() == Qt::Key_Home ||
                      k.key() == Qt::Key_End || k.key() == Qt::Key_Delete || k.key() == Qt::Key_Escape;
  return !digito && !navega;
}

QLineEdit* CampoSoLeitura(const char* nome) {
  auto* e = new QLineEdit;
  e->setObjectName(QString::fromLatin1(nome));
  e->setReadOnly(true);
  return e;
}

bool TVerificacaoNaTela::Pergunta(const std::string& texto) {
  return qv::ui::service().message(qv::ui::MessageKind::Question, Q(texto));
}

void TListaFechamentos::Carrega() {
  // The search restricts the closings to the logged company.
  qv::core::TClasseBase fechamentos("TFechamentoInventario");
  fechamentos.BDToClientDataset(cds_);
  combo_.clear();
  for (cds_.First(); !cds_.Eof(); cds_.Next()) {
    const Date data = cds_.FieldByName("DATA").AsDate();
    combo_.addItem(QString::fromUtf8(NomeMes(data.Mes())) + QStringLiteral(" de  ") + QString::number(data.Ano()),
                   static_cast<qlonglong>(cds_.FieldByName("CODIGO").AsInteger()));
  }
  combo_.setCurrentIndex(-1);
}

bool TListaFechamentos::Localiza(Date data) {
  for (int i = 0; i < combo_.count(); ++i) {
    cds_.SetRecNo(i + 1);
    if (cds_.FieldByName("DATA").AsDate() == data) {
      combo_.setCurrentIndex(i);
      return true;
    }
  }
  return false;
}

void TListaFechamentos::Ultimo() { combo_.setCurrentIndex(combo_.count() - 1); }

int TListaFechamentos::Codigo() const {
  return combo_.currentIndex() < 0 ? 0 : static_cast<int>(combo_.currentData().toLongLong());
}

std::string CampoEmpresa(const char* nome) {
  const qv::core::TDAOConexao* dao = qv::core::TDAOConexao::Instancia();
  return dao ? dao->CampoEmpresa(nome) : std::string();
}

bool IniciaGeracao(TTipoArquivoFiscal tipo, std::unique_ptr<TThreadArquivoFiscal> thread) {
  if (Gerando(tipo) && !qv::ui::service().message(qv::ui::MessageKind::Question, Q(PerguntaOutraGeracao(tipo))))
    return false;
  std::filesystem::create_directories(std::filesystem::path(thread->Path()).parent_path());
  TThreadArquivoFiscal::Inicia(std::move(thread));
  return true;
}

}  // namespace qv::arquivosfiscais
