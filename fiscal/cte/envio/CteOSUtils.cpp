/*
 * Adapts the shared CT-e steps to the CT-e OS. Generation, sending and consultation run in
 * TCteUtils, which calls back the overrides here to fill the document and to fetch the stored XML.
 * Anular builds an annulment as a copy of the record, sends it along the same path and inserts it
 * only after authorisation; the annulled key and the date reach the filling step through members
 * of the object.
 */
#include "fiscal/cte/envio/CteOSUtils.h"

#include "app/sessao/Sistema.h"
#include "core/data/Campos.h"
#include "fiscal/cte/envio/CteUtilsInterno.h"
#include "fiscal/cte/envio/PreencheCteOS.h"
#include "fiscal/cte/registro/CteOS.h"
#include "engines/core/DFeVariant.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"
#include "reports/Consulta.h"

namespace qv::cte {

using namespace utils_detail;

TCteOSUtils::TCteOSUtils() : TCteUtils(false, true) {}

void TCteOSUtils::PreencheRegistro(const qv::core::TClasseBase& r, ::cte::TCTe& d) {
  TContextoCteOS ctx;
  static_cast<TContextoCte&>(ctx) = Contexto();
  ctx.versaoPrograma = qv::app::TSistema::Instancia() ? qv::app::TSistema::Instancia()->VersaoEXE() : std::string();
  ctx.chaveAnulada = FChaveAnulada;
  ctx.dataAnulacao = FDataAnulacao;
  PreencheCteOS(static_cast<const TCTeOS&>(r), d, ctx);
}

std::string TCteOSUtils::XmlArmazenado(std::int64_t pCodigo) {
  qv::reports::TConsulta consulta;
  // Empty text tells the consultation that nothing is stored, and it then generates the document
  // from the record.
  auto campo = consulta.GetXMLCTeOS(pCodigo, false);
  return campo ? campo->Valor().AsString() : std::string();
}

bool TCteOSUtils::Gerar(TCTeOS& pCTeOS, const std::string& Tipo, bool Mensagens) {
  const std::string status = qv::text::Maiusculas(std::string(qv::text::Apara(pCTeOS.GetCampo("STATUS").AsString())));
  const char* recusa = status == "C"   ? "Este CT-e OS está Cancelado não é possível gerá-lo novamente."
                       : status == "A" ? "Este CT-e OS está Autorizado não é possível gerá-lo novamente. "
                       : status == "X" ? "Este CT-e OS está Anulado não é possível gerá-lo novamente. "
                                       : nullptr;
  if (recusa) return Mostra(qv::ui::MessageKind::Information, recusa), false;
  return GerarRegistro(pCTeOS, Tipo, Mensagens);
}

bool TCteOSUtils::Envia(TCTeOS& pCTeOS, const std::string& Tipo) { return EnviaRegistro(pCTeOS, Tipo); }

bool TCteOSUtils::VerificaStatus(TCTeOS& pCTeOS) { return VerificaStatusRegistro(pCTeOS); }

bool TCteOSUtils::Anular(TCTeOS& pCTeOS, const qv::data::DateTime& Data) {
  const auto serieNumero =
      TCTeOS::GeraSerieNumero(qv::text::Estreito<int>(pCTeOS.GetCampo("SERIE").TryInt64().value_or(1), "SERIE"));
  auto copia = pCTeOS.Clone();
  // The copy must not carry the original's identity or authorisation. Its STATUS N matters too,
  // because EnviaRegistro refuses a record in A, C or X.
  copia->SetCampo("CODIGO", qv::data::Variant());
  copia->SetCampo("CHAVE", qv::data::Variant(""));
  copia->SetCampo("CHAVECTEANULACAO", pCTeOS.GetCampo("CHAVE"));
  copia->SetCampo("TIPOCTE", qv::data::Variant(2));
  copia->SetCampo("STATUS", qv::data::Variant("N"));
  copia->SetCampo("SERIE", qv::data::Variant(std::to_string(serieNumero.at(0))));
  copia->SetCampo("NUMERO", qv::data::Variant(serieNumero.at(1)));
  for (const char* f : {"XML", "XMLEVENTO", "PROTOCOLO", "RECIBO", "JUSTIFICATIVACANCELAMENTO"})
    copia->SetCampo(f, qv::data::Variant());
  // Both are set before EnviaRegistro because PreencheRegistro, called inside it, puts them into
  // the context.
  FChaveAnulada = pCTeOS.GetCampo("CHAVE").AsString();
  FDataAnulacao = dfe::ParaDataHora(qv::data::Variant(Data));
  // Keeps EnviaRegistro from updating a row that does not exist yet; Insere below creates it.
  FSemGravar = true;
  const bool autorizada = EnviaRegistro(*copia, "X");
  FSemGravar = false;
  if (!autorizada || qv::text::Maiusculas(copia->GetCampo("STATUS").AsString()) != "X") return false;
  copia->Insere();
  return true;
}

}  // namespace qv::cte
