/*
 * Applies one answer of the authority to a note's record. The code is mapped to a decision, which
 * is dropped when the record's STATUS does not admit it; the XML is checked, and only then are
 * fields set, the record saved and the XML handed to the accounting integration. Inside a
 * transaction the hand-off waits in a per-thread list, which the caller must flush after the
 * commit or empty after a rollback. The cloud copy may fail without stopping the record.
 */
#include "fiscal/nfe/envio/AtualizaNfeStatus.h"

#include "app/integracao/Dominio.h"
#include "core/base/API.h"
#include "core/data/Campos.h"
#include "core/data/GatewaySQL.h"
#include "core/net/DAOConexao.h"
#include "core/net/S3.h"
#include "core/net/Sessao.h"
#include "engines/core/DFeException.h"
#include "engines/core/comp/Configuracoes.h"
#include "engines/core/dfe/DfeDocument.h"
#include "engines/core/dfe/DfeKind.h"
#include "engines/core/ssl/DFeSSLTypes.h"
#include "engines/nfe/ConfiguracoesNFe.h"
#include "engines/nfe/MotorNFe.h"
#include "engines/nfe/NotasFiscais.h"
#include "fiscal/nfe/envio/DriverDFe.h"
#include "fiscal/nfe/registro/NFe.h"
#include "platform/data/DateTime.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Documentos.h"
#include "reports/Consulta.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace qv::nfe {

using qv::data::Variant;

namespace {

// The installation's schema folder of a model (NFe, NFCe), the one the driver sends with.
void PastaSchemas(::nfe::TMotorNFe& componente, const char* sigla) {
  componente.Configuracoes().Arquivos().SetPathSchemas((qv::os::InstallRoot::DFe() / "Schemas" / sigla).string() + "/");
}

// A component that only reads and checks: it saves nothing and signs nothing.
void SoConfere(::nfe::TMotorNFe& componente) {
  auto& geral = componente.Configuracoes().Geral();
  geral.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
  geral.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
  geral.Salvar = false;
  componente.Configuracoes().Arquivos().Salvar = false;
}

}  // namespace

void ConfereNFeProcessada(::nfe::TMotorNFe& componente, const ::nfe::NotaFiscal& nota) {
  PastaSchemas(componente, nota.Kind().modelCode == 65 ? "NFCe" : "NFe");
  dfe::ConfereProcessado(componente, nota);
}

void ConfereNFeProcessada(const std::string& xml) {
  ::nfe::TMotorNFe componente;
  SoConfere(componente);
  auto& notas = componente.NotasFiscais();
  // Text holding two notes is refused like text that does not load, since one record keeps one
  // note.
  if (!notas.LoadFromString(xml) || notas.Count() != 1)
    throw EDFeException("O XML da NF-e não foi guardado como autorizado: não traz uma única NF-e processada.");
  ConfereNFeProcessada(componente, notas[0]);
}

std::string EventoNFeConferido(::nfe::TMotorNFe& componente, const std::string& id, const std::string& xml,
                               std::string& recusa) {
  PastaSchemas(componente, "NFe");
  return dfe::EventoProcessadoConferido(componente, dfe::NFeKind, id, xml, recusa);
}

std::string EventoNFeConferido(const std::string& id, const std::string& xml, std::string& recusa) {
  ::nfe::TMotorNFe componente;
  SoConfere(componente);
  PastaSchemas(componente, "NFe");
  return dfe::EventoProcessadoConferido(componente, dfe::NFeKind, id, xml, recusa);
}

TDecisaoRetorno DecisaoDoRetorno(int cStat) {
  switch (cStat) {
    case 100: case 150: return TDecisaoRetorno::Autorizada;
    case 101: case 151: case 155: return TDecisaoRetorno::Cancelada;
    case 110: case 205: case 301: case 302: case 303: return TDecisaoRetorno::Denegada;
    case 217: return TDecisaoRetorno::NaoEncontrada;
    default: return TDecisaoRetorno::Nenhuma;
  }
}

std::string TAtualizaNfeStatusUseCase::ChaveS3(const std::string& cnpjEmpresa, const std::string& chNFe) {
  // The folder takes the month of the call, not of the note: a note issued in May and recorded in
  // June 2024 goes under 062024.
  const auto hoje = qv::data::DateTime::Agora().GetDate();
  char mes[16];
  std::snprintf(mes, sizeof mes, "%02d%04d", hoje.Mes(), hoje.Ano());
  return qv::text::SemMascaraDocumento(cnpjEmpresa) + "/NFe/" + mes + "/" + chNFe + ".XML";
}

namespace atualiza_detail {

std::string Empresa(std::string_view campo) {
  auto* dao = qv::core::TDAOConexao::Instancia();
  return dao ? dao->CampoEmpresa(campo) : std::string();
}

void EnviaDominio(std::int64_t codigo, bool evento) {
  qv::reports::TConsulta consulta;
  auto campo = evento ? consulta.GetXMLNFeEvento(codigo, true) : consulta.GetXMLNFe(codigo, true);
  // The XML is read back through a query by code, so the record must be saved first; when no field
  // comes back, nothing is sent.
  if (campo) driver::EnviaContabilidade(qv::app::kModuloNFe, codigo, campo->Valor().AsString());
}

struct Pendente {
  std::int64_t codigo;
  bool evento;
};
thread_local std::vector<Pendente> pendentes;

// The accountant's flag asked ahead within an action (AntecipaDominio).
struct DominioAntecipado {
  // Number of the action the flag was read in; lido tells a real answer from the initial zero.
  std::uint64_t acao = 0;
  bool usa = false;
  bool lido = false;
};
thread_local DominioAntecipado antecipado;

bool UsaDominioNaAcao() {
  if (antecipado.lido && antecipado.acao == qv::core::TDAOConexao::Acao()) return antecipado.usa;
  return qv::app::TDominio::UsaDominio();
}

// A failed copy is logged and gives false, so the record is still saved, with CAMINHOXMLS3 left as
// it was.
bool Envia(const std::string& xml, const std::string& chave) {
  try {
    return qv::core::TS3().Enviar(xml, chave, "XML");
  } catch (const std::exception& e) {
    qv::core::API::GravaLog(std::string("Cópia do XML na nuvem: ") + e.what(), qv::core::TGeral);
    return false;
  }
}

}  // namespace atualiza_detail

using namespace atualiza_detail;

std::string TAtualizaNfeStatusUseCase::executar(const TNFeRetorno& r, TNFe& pNfe) {
  std::string resultado = "Retorno:\nStatus: " + std::to_string(r.cStat) + "\nNúmero de Protocolo: " + r.nProt +
                          "\nMensagem: " + r.XMotivo + "\n";
  const auto decisao = DecisaoDoRetorno(r.cStat);
  if (decisao == TDecisaoRetorno::NaoEncontrada) return {};
  if (decisao == TDecisaoRetorno::Nenhuma) return resultado;
  const std::string status = pNfe.GetCampo("STATUS").AsString();
  // With STATUS "A", code 100 changes nothing but 101 cancels; with "C", a second 101 changes
  // nothing, so a repeated answer is not recorded twice.
  const bool pendente = status == "G" || status == "N";
  if (decisao == TDecisaoRetorno::Autorizada && !pendente) return resultado;
  if (decisao == TDecisaoRetorno::Cancelada && !pendente && status != "A") return resultado;
  // Whatever brought the answer (the sending, a protocol query, a batch), the note is authorised or
  // denied only with a processed file its layout's schema takes; a cancellation the authority holds is
  // recorded, its event file only when its schema takes it.
  if (decisao != TDecisaoRetorno::Cancelada) ConfereNFeProcessada(r.XML);
  // A processed file that fails the check above has raised by now, before any field was set, so
  // the record is unchanged.
  std::string recusa;
  // For a cancellation r.XML is checked as the event file; when it is refused, xml is empty, the
  // reason joins the returned text and the record still becomes "C".
  const std::string xml = decisao == TDecisaoRetorno::Cancelada ? EventoNFeConferido(r.chNFe, r.XML, recusa) : r.XML;
  if (!recusa.empty()) resultado += recusa + "\n";

  // A denied note is recorded under the key from its own Id, the others under chNFe.
  const std::string chave = decisao == TDecisaoRetorno::Denegada ? r.NumID : r.chNFe;
  const std::string chaveS3 = ChaveS3(Empresa("CNPJ"), chave);
  if (!xml.empty() && Envia(xml, chaveS3)) pNfe.SetCampo("CAMINHOXMLS3", Variant(chaveS3));
  // An answer without a receipt leaves the stored one in place.
  if (!r.Recibo.empty()) pNfe.SetCampo("RECIBO", Variant(r.Recibo));
  pNfe.SetCampo("PROTOCOLO", Variant(r.nProt));
  pNfe.SetCampo("CHAVEACESSO", Variant(chave));
  // A cancellation goes to its own field, so the authorised XML is kept.
  pNfe.SetCampo(decisao == TDecisaoRetorno::Cancelada ? "XMLEVENTO" : "XML", Variant(xml));
  pNfe.SetCampo("STATUS", Variant(decisao == TDecisaoRetorno::Autorizada  ? "A"
                                  : decisao == TDecisaoRetorno::Cancelada ? "C"
                                                                          : "D"));
  pNfe.Atualiza();
  if (decisao != TDecisaoRetorno::Denegada) {
    const Pendente p{pNfe.GetCampo("CODIGO").TryInt64().value_or(0),
                     decisao == TDecisaoRetorno::Cancelada};
    // In a transaction the row may still be rolled back, so the hand-off waits; outside one it
    // goes out at once if the company uses the integration.
    if (qv::core::GatewaySQL().EmTransacao()) pendentes.push_back(p);
    else if (UsaDominioNaAcao()) EnviaDominio(p.codigo, p.evento);
  }
  return resultado;
}

void TAtualizaNfeStatusUseCase::EnviaPendentesDominio() {
  // The list is taken over and emptied before sending, so an exception midway leaves no entries to
  // be sent again; with the integration off they are dropped.
  auto lista = std::move(pendentes);
  pendentes.clear();
  if (lista.empty() || !UsaDominioNaAcao()) return;
  for (const auto& p : lista) EnviaDominio(p.codigo, p.evento);
}

void TAtualizaNfeStatusUseCase::DescartaPendentesDominio() { pendentes.clear(); }

bool TAtualizaNfeStatusUseCase::UsaDominio() { return qv::app::TDominio::UsaDominio(); }

void TAtualizaNfeStatusUseCase::AntecipaDominio() {
  // Stored with the current action's number, so it serves UsaDominioNaAcao until the action
  // changes.
  antecipado = {qv::core::TDAOConexao::Acao(), qv::app::TDominio::UsaDominio(), true};
}

// The qualifier is needed: a plain EnviaDominio would find this member and call itself.
void TAtualizaNfeStatusUseCase::EnviaDominio(std::int64_t pCodigo, bool pEvento) { atualiza_detail::EnviaDominio(pCodigo, pEvento); }

}  // namespace qv::nfe
