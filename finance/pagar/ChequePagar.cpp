#include "finance/pagar/ChequePagar.h"

#include "core/data/GatewaySQL.h"
#include "core/net/DAOConexao.h"
#include "core/net/Sessao.h"
#include "finance/Lancamento.h"
#include "platform/data/DataSet.h"

namespace qv::finance {

using qv::core::Variant;

std::string TextoStatusChequePagar(std::string_view status) {
  if (status == "P") return "Pago";
  if (status == "B") return "Baixado";
  return "Aberto";
}

TChequePagar::TChequePagar() : TClasseBase("TChequePagar") {}

void TChequePagar::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  if (const qv::core::ISessao* s = qv::core::Sessao()) SetCampo("USUARIO", Variant(s->IDUsuario()));
  if (GetCampo("STATUS").AsString().empty()) SetCampo("STATUS", "A");
}

void TChequePagar::DepoisDeAtualizar() {
  TClasseBase::DepoisDeAtualizar();
  if (GetCampo("STATUS").AsString() != "P") return;
  // A later save of a paid cheque moves no money again.
  if (ValorGravado(*this, "STATUS").AsString() == "P") return;
  std::string favorecido = GetCampo("NOMEFAVORECIDO").AsString();
  if (favorecido.empty()) {
    TChequePagar gravado;
    if (gravado.Read(std::to_string(GetCampo("CODIGO").AsInt64())))
      favorecido = gravado.GetCampo("NOMEFAVORECIDO").AsString();
  }
  Lancamento l;
  l.tipo = 'D';
  l.valor = GetCampo("VALOR").AsCurrency();
  l.data = GetCampo("PAGAMENTO");
  l.conta = GetCampo("CODCONTAPAGAMENTO");
  l.tipoDocumento = 'H';
  l.codDocumento = GetCampo("CODIGO").AsInt64();
  l.planoContas = GetCampo("CODPLANOCONTAS");
  l.centroCusto = GetCampo("CODCENTROCUSTO");
  l.descricao = "PAG. DO CHQ. " + GetCampo("NUMEROCHEQUE").AsString() + " DE " + favorecido;
  Lanca(l);
}

void TChequePagar::PesquisaChequePagarImpressaoContinua(const std::vector<std::int64_t>& codigos,
                                                        qv::data::DataSet& cds) {
  if (cds.Active()) cds.EmptyDataSet();
  if (codigos.empty()) return;
  qv::core::GatewaySQL().Consulta(
      " SELECT  BOMPARA,  COMPENSACAO,  VALOR,  DATACHEQUE,  FAVORECIDO,  OBSERVACAO  FROM "
      "IMPRESSAOCHEQUEPAGARCONTINUO  WHERE CODIGO IN " + ListaCodigos(codigos) + " ORDER BY 4,5 ",
      &cds, "TChequePagar");
  cds.First();
}

}  // namespace qv::finance
