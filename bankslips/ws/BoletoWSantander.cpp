#include "bankslips/ws/BoletoWSantander.h"

#include "bankslips/Cedente.h"
#include "bankslips/Configuracoes.h"
#include "bankslips/Conversao.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "bankslips/WebService.h"
#include "platform/text/Texto.h"

namespace qv::boleto {

using namespace dfeConversao;

void TBoletoW_Santander::DefinirURL() {
  FPURL.clear();
  DefinirServicoEAction();
  FPVersaoServico = FBoleto->Configuracoes().WebService.VersaoDF;
}

void TBoletoW_Santander::DefinirServicoEAction() {
  const TOperacao op = FBoleto->Configuracoes().WebService.Operacao;
  const bool ticket = op == TOperacao::tpTicket;
  FPURL = Endereco(ticket ? kTicket : kRegistro);
  FPSoapEnvelopeAtributtes = std::string("xmlns:impl=\"") + (ticket ? kNsTicket : kNsRegistro) +
                             "\" xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" ";
  FPServico = FPURL;
  FPSoapAction = op == TOperacao::tpInclui ? "INCLUI_BOLETO" : ticket ? "GERA_TICKET" : "";
}

void TBoletoW_Santander::DefinirRootElement() {
  FPRootElement.clear();
  FPCloseRootElement.clear();
}

void TBoletoW_Santander::GerarHeader() {}

void TBoletoW_Santander::GerarDados() {
  const TWebService& ws = FBoleto->Configuracoes().WebService;
  if (!FTitulo || ws.Operacao != TOperacao::tpInclui) return;
  const TTitulo& t = *FTitulo;
  std::string ticket;
  for (const std::string& l : t.Mensagem) ticket += (ticket.empty() ? "" : "\r\n") + l;
  TGerador& g = FGerador;
  g.wGrupo("impl:registraTitulo");
  g.wGrupo("dto");
  g.wCampo(tcDatBol, "#01", "dtNsu", 8, 8, 1, dfe::Data(t.DataDocumento.Serial()));
  g.wCampo(tcStr, "#02", "estacao", 1, 256, 1, FBoleto->Cedente().CedenteWS.ClientID);
  g.wCampo(tcStr, "#03", "nsu", 1, 256, 1, t.NumeroDocumento + std::to_string(t.Parcela()));
  g.wCampo(tcStr, "#04", "ticket", 1, 256, 1, ticket, "Dados Ticket");
  g.wCampo(tcStr, "#05", "tpAmbiente", 1, 1, 1, ws.Ambiente == taProducao ? "P" : "T");
  g.wGrupo("/dto");
  g.wGrupo("/impl:registraTitulo");
}

void TBoletoW_Santander::DefinirEnvelopeSoap() { EnvelopeCabecalhoVazio(); }

bool TRetornoEnvio_Santander::LerRetorno(TBoletoRetornoWS& r) {
  RegistrarEnvio(r);
  try {
    TLeitor& l = FLeitor;
    RemoverDoTexto({"ns2:", "soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\""});
    auto texto = [&](const char* tag) { return l.rCampo(tcStr, tag).AsString(); };
    TBoletoDadosRet& d = r.DadosRet;
    if (!l.rExtrai(1, "registraTituloResponse").empty()) {
      d.ControleNegocial.NSU = texto("NSU");
      d.IDBoleto.NossoNum = texto("nossoNumero");
      d.IDBoleto.LinhaDig = texto("linDig");
      d.IDBoleto.CodBarras = texto("cdBarra");
      d.Excecao = texto("descricaoErro");
    }
    if (!l.rExtrai(1, "TicketResponse").empty()) {
      r.CodRetorno = texto("retCode");
      d.ControleNegocial.Retorno = texto("ticket");
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace qv::boleto
