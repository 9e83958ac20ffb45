// The query and cancellation messages of the municipal systems with layouts of their own: each writes its
// own document where the ABRASF family writes `Prestador`, `Protocolo` and `IdentificacaoNfse`. Values that
// some of these systems take as raw markup (CONAM's login, SMARAPD's and Giap's fields) are escaped all the
// same: a name with "&" or "<" would otherwise break the whole request.
#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeException.h"
#include "nfse/classic/NFSeG.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace nfse::classic {

namespace {

using namespace dfeConversao;

std::string Elemento(const std::string& nome, const std::string& valor) {
  return "<" + nome + ">" + dfeAuxiliar::EscaparXML(valor) + "</" + nome + ">";
}

}  // namespace

void TNFSeG::AbreCabecalhoDSF() {
  Gerador.Prefixo.clear();
  Gerador.wGrupo("Cabecalho");
  if (Provedor == proCTA) Gerador.wCampo(tcStr, "#1", "TokenEnvio", 32, 32, 1, ChaveAcessoPrefeitura);
  Gerador.wCampo(tcStr, "#1", "CodCidade", 4, 4, 1, pnfsConversao::CodigoIBGEToCodigo4(CodMunicipio));
  Gerador.wCampo(tcStr, "#1", "CPFCNPJRemetente", 11, 14, 1, FCNPJ);
}

void TNFSeG::LoteDeNotasDSF(int tamanhoTransacao) {
  AbreCabecalhoDSF();
  Gerador.wCampo(tcStr, "#1", "transacao", 1, tamanhoTransacao, 1, Transacao ? "true" : "false");
  Gerador.wCampo(tcStr, "#1", "Versao", 1, 5, 1, VersaoXML);
  Gerador.wGrupo("/Cabecalho");
  Gerador.wTexto("<Lote" + aIdentificador + ">" + Notas + "</Lote>");
}

void TNFSeG::PrestadorEquiplano() {
  Gerador.Prefixo.clear();
  Gerador.wGrupo("prestador");
  Gerador.wCampo(tcStr, "#1", "nrInscricaoMunicipal", 1, 15, 1, IM);
  Gerador.wCampo(tcStr, "#1", "cnpj", 14, 14, 1, FCNPJ);
  Gerador.wCampo(tcStr, "#1", "idEntidade", 1, 3, 1, IdEntidadeEquiplano());
  Gerador.wGrupo("/prestador");
}

void TNFSeG::AbreCabecalhoSP() {
  Gerador.Prefixo.clear();
  Gerador.wGrupo("Cabecalho" + aVersao + " xmlns=\"\"");
  Gerador.wGrupo("CPFCNPJRemetente");
  Gerador.wCampoCNPJCPF("", "", FCNPJ);
  Gerador.wGrupo("/CPFCNPJRemetente");
}

void TNFSeG::DetalheSP(const char* chave, const std::function<void()>& campos, const std::function<void()>& depois) {
  Gerador.wGrupo("Detalhe xmlns=\"\"");
  Gerador.wGrupo(chave);
  Gerador.wCampo(tcStr, "", "InscricaoPrestador", 1, 11, 1, IM);
  campos();
  Gerador.wGrupo(std::string("/") + chave);
  if (depois) depois();
  Gerador.wGrupo("/Detalhe");
}

void TNFSeG::GrupoGeisWeb(const char* grupo, const std::function<void()>& campos) {
  Gerador.Prefixo.clear();
  Gerador.wCampo(tcStr, "#1", "CnpjCpf", 1, 15, 1, FCNPJ);
  Gerador.wGrupo(grupo);
  Gerador.wCampo(tcStr, "#1", "CnpjCpfPrestador", 1, 15, 1, FCNPJ);
  campos();
  Gerador.wGrupo(std::string("/") + grupo);
}

void TNFSeG::EnvelopeAssessorPublico(const char* operacao, const std::string& interno) {
  Gerador.Prefixo.clear();
  Gerador.wGrupo("Nfse.Execute xmlns=\"nfse\"");
  Gerador.wCampo(tcStr, "", "Operacao", 1, 1, 1, operacao);
  Gerador.wCampo(tcStr, "", "Usuario", 1, 1, 1, UserWeb);
  Gerador.wCampo(tcStr, "", "Senha", 1, 1, 1, SenhaWeb);
  Gerador.wCampo(tcStr, "", "Webxml", 1, 1, 1, interno);
  Gerador.wGrupo("/Nfse.Execute");
}

std::string TNFSeG::IdentificacaoAssessorPublico(const std::string& sequencia) const {
  return "<NFSE><IDENTIFICACAO>" + Elemento("INSCRICAO", IM) + Elemento("LOTE", NumeroLote) +
         (sequencia.empty() ? std::string() : Elemento("SEQUENCIA", sequencia)) + "</IDENTIFICACAO></NFSE>";
}

// The credentials go as written inside XML: escaped, so that a character of theirs cannot break it.
void TNFSeG::LoginCONAM() {
  Gerador.wGrupo("Login");
  Gerador.wTexto(Elemento("CodigoUsuario", UserWeb) + Elemento("CodigoContribuinte", SenhaWeb));
  Gerador.wGrupo("/Login");
}

void TNFSeG::ProtocoloCONAM(const char* grupo) {
  Gerador.Prefixo.clear();
  Gerador.wGrupo(std::string(grupo) + " xmlns=\"NFe\"");
  Gerador.wTexto(Elemento("Protocolo", Protocolo));
  LoginCONAM();
  Gerador.wGrupo(std::string("/") + grupo);
}

void TNFSeG::IdentificacaoPrestadorAgili(const char* idInscricao) {
  Gerador.wGrupo("IdentificacaoPrestador");
  Gerador.wCampo(tcStr, "", "ChaveDigital", 1, 32, 1, ChaveAcessoPrefeitura);
  Gera_CpfCnpj(FCNPJ, true, false);
  Gerador.wCampo(tcStr, idInscricao, "InscricaoMunicipal", 1, 15, 1, IM);
  Gerador.wGrupo("/IdentificacaoPrestador");
}

void TNFSeG::CamposWebFisco() {
  Gerador.Prefixo.clear();
  const char* tipo = " xsi:type=\"xsd:string\"";
  auto inteiro = [](const std::string& t) -> std::int64_t { return qv::text::LeInteiro<std::int64_t>(t).value_or(0); };
  Gerador.wCampo(tcInt, "", "usuario", 1, 6, 1, inteiro(UserWeb), "", true, tipo);
  Gerador.wCampo(tcInt, "", "pass", 1, 6, 1, inteiro(SenhaWeb), "", true, tipo);
  Gerador.wCampo(tcStr, "", "prf", 1, 18, 1, FCNPJPrefeitura, "", true, tipo);
  Gerador.wCampo(tcStr, "", "usr", 1, 18, 1, FCNPJ, "", true, tipo);
  Gerador.wCampo(tcStr, "", "ctr", 1, 8, 1, NumeroNFSe, "", true, tipo);
  Gerador.wCampo(tcStr, "", "tipo", 1, 8, 1, CodigoCanc, "", true, tipo);
}

bool TNFSeG::MensagemPropria(TServicoProprio servico) {
  using S = TServicoProprio;
  // Each system with a layout of its own, the documents it writes: a system's queries and cancellation side
  // by side, the systems that share a document on one row.
  struct Linha {
    S servico;
    std::vector<TnfseProvedor> provedores;
    std::function<void()> escrever;
  };
  const Linha linhas[] = {
    {S::ConsSitLote, {proEquiplano}, [this] {
      PrestadorEquiplano();
      Gerador.wCampo(tcStr, "#1", "nrLoteRps", 1, 14, 1, NumeroLote);
    }},
    {S::ConsLote, {proEquiplano}, [this] {
      PrestadorEquiplano();
      Gerador.wCampo(tcStr, "#1", "nrLoteRps", 1, 14, 1, NumeroLote);
    }},
    {S::ConsNFSeRPS, {proEquiplano}, [this] {
      Gerador.Prefixo.clear();
      Gerador.wGrupo("rps");
      Gerador.wCampo(tcStr, "#1", "nrRps", 1, 15, 1, NumeroRps);
      Gerador.wCampo(tcStr, "#1", "nrEmissorRps", 1, 1, 1, "1");
      Gerador.wGrupo("/rps");
      PrestadorEquiplano();
    }},
    {S::ConsNFSe, {proEquiplano}, [this] {
      PrestadorEquiplano();
      if (!NumeroNFSe.empty()) {
        Gerador.wCampo(tcStr, "#1", "nrNfse", 1, 14, 1, NumeroNFSe);
      } else {
        Gerador.wGrupo("periodoEmissao");
        Gerador.wCampo(tcDat, "#3", "dtInicial", 10, 10, 1, DataInicial);
        Gerador.wCampo(tcDat, "#4", "dtFinal", 10, 10, 1, DataFinal);
        Gerador.wGrupo("/periodoEmissao");
      }
    }},
    {S::Cancelamento, {proEquiplano}, [this] {
      PrestadorEquiplano();
      Gerador.wCampo(tcStr, "#1", "nrNfse", 1, 15, 1, NumeroNFSe);
      Gerador.wCampo(tcStr, "#1", "dsMotivoCancelamento", 1, 255, 1, MotivoCanc);
    }},
    {S::ConsSitLote, {proPublica}, [this] {
      Gerador.Prefixo = Prefixo3;
      Gerador.wGrupo("Prestador" +
                     (Identificador.empty() ? std::string() : " " + Identificador + "=\"Ass_" + FCNPJ + IM + "\""));
      Gerador.Prefixo = Prefixo4;
      Gera_CpfCnpj(FCNPJ, VersaoNFSe != ve100, false);
      Gerador.wCampo(tcStr, "#3", "InscricaoMunicipal", 1, 15, 1, IM);
      Gerador.Prefixo = Prefixo3;
      Gerador.wGrupo("/Prestador");
      Gerador.wCampo(tcStr, "#4", "Protocolo", 1, 50, 1, Protocolo, "", true, aNameSpace);
    }},
    {S::ConsSitLote, {proCONAM}, [this] {
      ProtocoloCONAM("Sdt_consultaprotocoloin");
    }},
    {S::ConsLote, {proCONAM}, [this] {
      ProtocoloCONAM("Sdt_consultanotasprotocoloin");
    }},
    {S::Cancelamento, {proCONAM}, [this] {
      Gerador.Prefixo.clear();
      Gerador.Opcoes.DecimalChar = '.';
      Gerador.wGrupo("Sdt_cancelanfe xmlns=\"NFe\"");
      Gerador.wGrupo("Login");
      Gerador.wCampo(tcStr, "#1", "CodigoUsuario", 1, 36, 1, UserWeb);
      Gerador.wCampo(tcStr, "#2", "CodigoContribuinte", 1, 36, 1, SenhaWeb);
      Gerador.wGrupo("/Login");
      Gerador.wGrupo("Nota");
      Gerador.wCampo(tcStr, "#1", "SerieNota", 1, 36, 1, SerieNFSe);
      Gerador.wCampo(tcStr, "#2", "NumeroNota", 1, 36, 1, NumeroNFSe);
      Gerador.wCampo(tcStr, "#3", "SerieRPS", 1, 36, 1, SerieRps);
      Gerador.wCampo(tcStr, "#4", "NumeroRps", 1, 36, 1, NumeroRps);
      Gerador.wCampo(tcStr, "#4", "ValorNota", 1, 36, 1, ValorNota.ToString());
      Gerador.wCampo(tcStr, "#4", "MotivoCancelamento", 1, 36, 1, MotivoCanc);
      Gerador.wCampo(tcStr, "#4", "PodeCancelarGuia", 1, 1, 1, "S");
      Gerador.wGrupo("/Nota");
      Gerador.wGrupo("/Sdt_cancelanfe");
    }},
    {S::ConsSitLote, {proSP, proNotaBlu}, [this] {
      AbreCabecalhoSP();
      Gerador.wCampo(tcStr, "#3", "NumeroLote", 1, 14, 1, NumeroLote);
      Gerador.wCampo(tcStr, "#4", "InscricaoPrestador", 1, 15, 1, IM);
      Gerador.wGrupo("/Cabecalho");
    }},
    {S::ConsLote, {proSP, proNotaBlu}, [this] {
      AbreCabecalhoSP();
      Gerador.wCampo(tcStr, "#3", "NumeroLote", 1, 14, 1, NumeroLote);
      Gerador.wGrupo("/Cabecalho");
    }},
    {S::ConsNFSeRPS, {proSP, proNotaBlu}, [this] {
      AbreCabecalhoSP();
      Gerador.wGrupo("/Cabecalho");
      DetalheSP("ChaveRPS", [this] {
        Gerador.wCampo(tcStr, "", "SerieRPS", 1, 2, 1, SerieRps);
        Gerador.wCampo(tcStr, "", "NumeroRPS", 1, 12, 1, NumeroRps);
      });
    }},
    {S::ConsNFSe, {proSP, proNotaBlu}, [this] {
      AbreCabecalhoSP();
      Gerador.wGrupo("/Cabecalho");
      DetalheSP("ChaveNFe", [this] { Gerador.wCampo(tcStr, "", "Numero", 1, 12, 1, NumeroNFSe); });
    }},
    {S::Cancelamento, {proSP, proNotaBlu}, [this] {
      AbreCabecalhoSP();
      Gerador.wCampo(tcStr, "#3", "transacao", 1, 5, 0, Transacao ? "true" : "false");
      Gerador.wGrupo("/Cabecalho");
      DetalheSP(
          "ChaveNFe", [this] { Gerador.wCampo(tcStr, "", "NumeroNFe", 1, 12, 1, NumeroNFSe); },
          [this] { Gerador.wCampo(tcStr, "", "AssinaturaCancelamento", 1, 2000, 1, AssinaturaCan); });
    }},
    {S::ConsSitLote, {proAssessorPublico}, [this] {
      EnvelopeAssessorPublico("3", IdentificacaoAssessorPublico({}));
    }},
    {S::ConsLote, {proAssessorPublico}, [this] {
      EnvelopeAssessorPublico("3", IdentificacaoAssessorPublico({}));
    }},
    {S::Cancelamento, {proAssessorPublico}, [this] {
      EnvelopeAssessorPublico("2", IdentificacaoAssessorPublico(NumeroNFSe));
    }},
    {S::ConsLote, {proIssDSF, proCTA, proSiat}, [this] {
      AbreCabecalhoDSF();
      Gerador.wCampo(tcStr, "#1", "Versao", 1, 5, 1, VersaoXML);
      Gerador.wCampo(tcStr, "#1", "NumeroLote", 1, 14, 1, Provedor == proCTA ? Protocolo : NumeroLote);
      Gerador.wGrupo("/Cabecalho");
    }},
    {S::ConsNFSeRPS, {proIssDSF, proCTA, proSiat}, [this] {
      LoteDeNotasDSF(14);
    }},
    {S::ConsNFSe, {proIssDSF, proCTA, proSiat}, [this] {
      AbreCabecalhoDSF();
      Gerador.wCampo(tcStr, "#1", "InscricaoMunicipalPrestador", 1, 15, 1, IM);
      Gerador.wCampo(tcDat, "#1", "dtInicio", 10, 10, 1, DataInicial);
      Gerador.wCampo(tcDat, "#1", "dtFim", 10, 10, 1, DataFinal);
      if (Provedor != proCTA) Gerador.wCampo(tcStr, "#1", "NotaInicial", 1, 15, 0, NumeroNFSe);
      if (Provedor == proSiat) Gerador.wCampo(tcStr, "#1", "NumeroLote", 1, 12, 1, NumeroLote);
      Gerador.wCampo(tcStr, "#1", "Versao", 1, 5, 1, VersaoXML);
      Gerador.wGrupo("/Cabecalho");
    }},
    {S::Cancelamento, {proIssDSF, proCTA, proSiat}, [this] {
      LoteDeNotasDSF(5);
    }},
    {S::ConsLote, {proAgili, proAgiliv2}, [this] {
      Gerador.Prefixo.clear();
      IdentificacaoPrestadorAgili("#4");
      Gerador.wCampo(tcStr, "#4", "Protocolo", 1, 50, 1, Protocolo, "", true, aNameSpace);
      if (VersaoNFSe == ve100) Gerador.wCampo(tcStr, "", "Versao", 4, 4, 1, "1.00");
    }},
    {S::ConsNFSeRPS, {proAgili, proAgiliv2}, [this] {
      const bool v1 = VersaoNFSe == ve100;
      // The RPS type as Agili codes it; a text that is no type counts as an RPS.
      std::string codigo = "-2";
      if (TipoRps == "2") codigo = "-4";
      if (TipoRps == "3") codigo = "-5";
      if (TipoRps == "0") codigo.clear();
      Gerador.Prefixo.clear();
      if (v1) Gerador.wCampo(tcStr, "#1", "UnidadeGestora", 14, 14, 1, FCNPJPrefeitura);
      Gerador.Prefixo = Prefixo3;
      Gerador.wGrupo("IdentificacaoRps" + aNameSpace);
      Gerador.Prefixo = Prefixo4;
      Gerador.wCampo(tcStr, "#1", "Numero", 1, 15, 1, NumeroRps);
      Gerador.wCampo(tcStr, "#2", "Serie", 1, 5, 1, SerieRps);
      Gerador.wCampo(tcStr, "#3", "Tipo", 1, 1, 1, codigo);
      Gerador.Prefixo = Prefixo3;
      Gerador.wGrupo("/IdentificacaoRps");
      Gerador.wGrupo("IdentificacaoPrestador");
      Gerador.wCampo(tcStr, "", "ChaveDigital", 1, 32, 1, ChaveAcessoPrefeitura);
      Gerador.Prefixo = Prefixo4;
      Gera_CpfCnpj(FCNPJ, true, false);
      Gerador.wCampo(tcStr, "#4", "InscricaoMunicipal", 1, 15, 1, IM);
      Gerador.Prefixo = Prefixo3;
      Gerador.wGrupo("/IdentificacaoPrestador");
      if (v1) Gerador.wCampo(tcStr, "#5", "Versao", 4, 4, 1, "1.00");
    }},
    {S::ConsNFSe, {proAgili, proAgiliv2}, [this] {
      Gerador.Prefixo.clear();
      if (VersaoNFSe == ve100) Gerador.wCampo(tcStr, "", "UnidadeGestora", 14, 14, 1, FCNPJPrefeitura);
      IdentificacaoPrestadorAgili("#1");
      Gerador.wCampo(tcStr, "#1", "NumeroNfseInicial", 1, 15, 1, NumeroNFSe);
      Gerador.wCampo(tcStr, "#1", "NumeroNfseFinal", 1, 15, 1, NumeroNFSe);
      if (VersaoNFSe == ve100) Gerador.wCampo(tcStr, "#1", "Versao", 4, 4, 1, "1.00");
    }},
    {S::Cancelamento, {proAgili, proAgiliv2}, [this] {
      const bool v1 = VersaoNFSe == ve100;
      Gerador.Prefixo = Prefixo4;
      Gerador.wGrupo("IdentificacaoNfse");
      Gerador.wCampo(tcStr, "#3", "Numero", 1, 15, 1, NumeroNFSe);
      if (v1) {
        Gerador.wGrupo("IdentificacaoPrestador");
        Gerador.wCampo(tcStr, "", "ChaveDigital", 1, 32, 1, ChaveAcessoPrefeitura);
      }
      Gera_CpfCnpj(FCNPJ, true, false);
      Gerador.wCampo(tcStr, "#2", "InscricaoMunicipal", 1, 15, 1, IM);
      if (v1) Gerador.wGrupo("/IdentificacaoPrestador");
      Gerador.wGrupo("/IdentificacaoNfse");
      Gerador.wCampo(tcStr, "#1", "CodigoCancelamento", 1, 1, 1, CodigoCanc);
      if (v1) {
        Gerador.wCampo(tcStr, "#1", "JustificativaCancelamento", 1, 255, 1, MotivoCanc);
        Gerador.wCampo(tcStr, "", "Versao", 4, 4, 1, "1.00");
      }
    }},
    {S::ConsLote, {proIPM}, [this] {
      Gerador.Prefixo.clear();
      Gerador.wGrupo("nfse");
      Gerador.wGrupo("pesquisa");
      Gerador.wCampo(tcStr, "", "codigo_autenticidade", 1, 16, 0, Protocolo);
      Gerador.wCampo(tcStr, "", "numero", 0, 9, 1, "");
      Gerador.wCampo(tcStr, "", "serie", 0, 1, 1, "");
      Gerador.wCampo(tcStr, "", "cadastro", 0, 9, 1, "");
      Gerador.wGrupo("/pesquisa");
      Gerador.wGrupo("/nfse");
    }},
    {S::ConsNFSeRPS, {proIPM}, [this] {
      Gerador.Prefixo.clear();
      Gerador.wGrupo("consulta_rps");
      Gerador.wCampo(tcStr, "", "cidade", 1, 4, 1, std::to_string(CodMunicipioTOM));
      Gerador.wCampo(tcStr, "", "serie_rps", 1, 2, 1, SerieRps);
      Gerador.wCampo(tcStr, "", "numero_rps", 1, 9, 1, NumeroRps);
      Gerador.wGrupo("/consulta_rps");
    }},
    {S::Cancelamento, {proIPM}, [this] {
      Gerador.Prefixo.clear();
      Gerador.wGrupo("solicitacao_cancelamento");
      Gerador.wGrupo("prestador");
      Gerador.wCampo(tcStr, "#1", "cpfcnpj", 1, 15, 1, FCNPJ);
      Gerador.wCampo(tcStr, "#2", "cidade", 1, 4, 1, pnfsConversao::CodigoIBGEToCodigo4(CodMunicipio));
      Gerador.wGrupo("/prestador");
      Gerador.wGrupo("documentos");
      Gerador.wGrupo("nfse");
      Gerador.wCampo(tcStr, "#1", "numero", 1, 15, 1, NumeroNFSe);
      Gerador.wCampo(tcStr, "#2", "serie", 1, 1, 1, SerieNFSe);
      Gerador.wCampo(tcStr, "#3", "observacao", 1, 1, 1, MotivoCanc);
      Gerador.wGrupo("/nfse");
      Gerador.wGrupo("/documentos");
      Gerador.wGrupo("/solicitacao_cancelamento");
    }},
    {S::ConsLote, {proGeisWeb}, [this] {
      GrupoGeisWeb("Consulta", [this] { Gerador.wCampo(tcStr, "#1", "NumeroLote", 1, 15, 1, NumeroLote); });
    }},
    {S::ConsNFSe, {proGeisWeb}, [this] {
      GrupoGeisWeb("Consulta", [this] {
        Gerador.wCampo(tcStr, "#1", "NumeroNfse", 1, 15, 1, NumeroNFSe);
        Gerador.wCampo(tcDat, "#5", "DtInicial", 1, 10, 1, DataInicial);
        Gerador.wCampo(tcDat, "#6", "DtFinal", 1, 10, 1, DataFinal);
        Gerador.wCampo(tcStr, "#1", "NumeroInicial", 1, 15, 1, NumeroNFSe);
        Gerador.wCampo(tcStr, "#1", "NumeroFinal", 1, 15, 1, NumeroNFSe);
        Gerador.wCampo(tcInt, "#4", "Pagina", 1, 6, 1, Pagina);
      });
    }},
    {S::Cancelamento, {proGeisWeb}, [this] {
      GrupoGeisWeb("Cancela", [this] { Gerador.wCampo(tcStr, "#1", "NumeroNfse", 1, 15, 1, NumeroNFSe); });
    }},
    {S::ConsNFSeRPS, {proGoverna}, [this] {
      Gerador.Prefixo = Prefixo4;
      // Governa's name for the query by RPS, the RPS in capitals as in its own elements.
      Gerador.wGrupo("ConsultaRPS");
      Gerador.Prefixo = Prefixo3;
      Gerador.wCampo(tcStr, "", "CodCadBic", 1, 10, 1, IM);
      if (CodMunicipio == 3104007)
        Gerador.wCampo(tcStr, "", "VrsArq", 1, 1, 1, "4");
      else
        Gerador.wCampo(tcStr, "", "VrsArq", 1, 10, 1, "1");
      Gerador.wCampo(tcStr, "", "ChvAcs", 1, 30, 1, ChaveAcessoPrefeitura);
      Gerador.Prefixo = Prefixo4;
      Gerador.wGrupo("InfConsultaRPS");
      Gerador.Prefixo = Prefixo3;
      Gerador.wCampo(tcStr, "", "NumRPS", 1, 10, 1, NumeroRps);
      Gerador.wCampo(tcStr, "", "CodVer", 1, 10, 1, CodVerificacaoRPS);
      Gerador.Prefixo = Prefixo4;
      Gerador.wGrupo("/InfConsultaRPS");
      Gerador.wGrupo("/ConsultaRPS");
    }},
    {S::ConsNFSe, {proGoverna}, [this] {
      Gerador.Prefixo = Prefixo3;
      Gerador.wCampo(tcStr, "#1", "CodCadBic", 1, 15, 1, IMTomador);
      Gerador.wCampo(tcStr, "#1", "ChvAcs", 1, 15, 1, SerieNFSe);
      Gerador.wCampo(tcStr, "#1", "NumNot", 1, 15, 1, NumeroNFSe);
      Gerador.wCampo(tcStr, "#1", "CodVer", 1, 15, 1, NomeInter);
    }},
    {S::Cancelamento, {proGoverna}, [this] {
      Gerador.Prefixo = Prefixo4;
      Gerador.wGrupo("LoteCancelamento");
      Gerador.Prefixo = Prefixo3;
      Gerador.wCampo(tcStr, "", "CodCadBic", 1, 15, 1, IM);
      Gerador.wCampo(tcStr, "", "VrsArq", 1, 1, 1, CodMunicipio == 3104007 ? "4" : "1");
      Gerador.wCampo(tcStr, "", "ChvAcs", 30, 30, 1, ChaveAcessoPrefeitura);
      Gerador.wTexto(Notas);
      Gerador.Prefixo = Prefixo4;
      Gerador.wGrupo("/LoteCancelamento");
    }},
    {S::ConsNFSeRPS, {proGiap}, [this] {
      Gerador.Prefixo.clear();
      Gerador.wGrupo("consulta");
      Gerador.wCampo(tcStr, "", "inscricaoMunicipal", 1, 11, 1, IM);
      Gerador.wCampo(tcStr, "", "codigoVerificacao", 1, 2, 1, CodVerificacaoRPS);
      Gerador.wGrupo("/consulta");
    }},
    {S::Cancelamento, {proGiap}, [this] {
      Gerador.Prefixo.clear();
      Gerador.wGrupo("cancelaNota");
      Gerador.wTexto(Elemento("numeroNota", NumeroNFSe) + Elemento("codigoMotivo", CodigoCanc));
      Gerador.wGrupo("/cancelaNota");
    }},
    {S::ConsNFSe, {proEL}, [this] {
      Gerador.Prefixo.clear();
      Gerador.wCampo(tcStr, "#1", "identificacaoPrestador", 11, 14, 1, FCNPJ);
      Gerador.wCampo(tcStr, "#2", "numeroNfse", 1, 15, 1, NumeroNFSe);
      Gerador.wCampo(tcDat, "#3", "dataInicial", 10, 10, 1, DataInicial);
      Gerador.wCampo(tcDat, "#4", "dataFinal", 10, 10, 1, DataFinal);
      Gerador.wCampo(tcStr, "#5", "identificacaoTomador", 11, 14, 1, CNPJTomador);
      Gerador.wCampo(tcStr, "#6", "identificacaoItermediarioServico", 11, 14, 1, CNPJInter);
    }},
    {S::ConsNFSe, {proInfisc, proInfiscv11}, [this] {
      Gerador.Prefixo.clear();
      Gerador.wCampo(tcStr, "#1", "CNPJ", 14, 14, 1, FCNPJ);
      Gerador.wCampo(tcStr, "#1", "notaInicial", 1, 15, 1, NumeroNFSe);
      Gerador.wCampo(tcStr, "#1", "notaFinal", 1, 15, 1, NumeroNFSe);
      Gerador.wCampo(tcDat, "#1", "emissaoInicial", 1, 15, 0, DataInicial);
      Gerador.wCampo(tcDat, "#1", "emissaoFinal", 1, 15, 0, DataFinal);
      Gerador.wCampo(tcStr, "#1", "serieNotaFiscal", 1, 15, 0, SerieNFSe);
    }},
    {S::ConsNFSe, {proSigIss}, [this] {
      Gerador.Prefixo = Prefixo4;
      Gerador.wGrupo("ConsultarNotaPrestador");
      Gerador.wGrupo("DadosPrestador");
      Gerador.wCampo(tcStr, "#01", "ccm", 1, 15, 0, UserWeb);
      Gerador.wCampo(tcStr, "#02", "cnpj", 11, 14, 1, FCNPJ);
      Gerador.wCampo(tcStr, "#03", "senha", 1, 10, 1, SenhaWeb);
      Gerador.wGrupo("/DadosPrestador");
      Gerador.wCampo(tcStr, "", "nota", 1, 10, 1, qv::text::SoDigitos(NumeroNFSe));
      Gerador.wGrupo("/ConsultarNotaPrestador");
    }},
    {S::ConsNFSe, {proWebFisco}, [this] {
      CamposWebFisco();
    }},
    {S::Cancelamento, {proWebFisco}, [this] {
      CamposWebFisco();
      Gerador.wCampo(tcStr, "", "obs", 1, 100, 1, MotivoCanc, "", true, " xsi:type=\"xsd:string\"");
    }},
    {S::Cancelamento, {proIssCuritiba}, [this] {
      Gerador.Prefixo.clear();
      Gerador.wGrupo("InfPedidoCancelamento");
      Gerador.wGrupo("IdentificacaoNfse");
      Gerador.wCampo(tcStr, "#1", "Cnpj", 14, 14, 1, FCNPJ);
      Gerador.wCampo(tcStr, "#2", "InscricaoMunicipal", 1, 15, 1, IM);
      Gerador.wCampo(tcStr, "#3", "Numero", 1, 15, 1, NumeroNFSe);
      Gerador.wGrupo("/IdentificacaoNfse");
      Gerador.wGrupo("/InfPedidoCancelamento");
    }},
    {S::Cancelamento, {proEgoverneISS}, [this] {
      Gerador.Prefixo = "rgm:";
      Gerador.wCampo(tcStr, "#1", "ChaveAutenticacao", 1, 36, 1, ChaveAcessoPrefeitura);
      Gerador.wCampo(tcStr, "#1", "Homologacao", 4, 5, 1, Transacao ? "true" : "false");
      Gerador.wCampo(tcStr, "#1", "NumeroNota", 1, 15, 1, NumeroNFSe);
    }},
    {S::Cancelamento, {proNFSeBrasil}, [this] {
      Gerador.wTexto(NumeroRps);
    }},
    {S::Cancelamento, {proSMARAPD}, [this] {
      Gerador.Prefixo.clear();
      Gerador.wGrupo("nfd");
      Gerador.wTexto(Elemento("inscricaomunicipalemissor", IM) + Elemento("numeronf", NumeroNFSe) +
                     Elemento("motivocancelamento", MotivoCanc) +
                     Elemento("datacancelamento", dfe::FormatDateTime("dd/mm/yyyy", dfe::Agora())));
      Gerador.wGrupo("/nfd");
    }},
    {S::Cancelamento, {proAdm}, [this] {
      Gerador.Prefixo.clear();
      Gerador.wGrupo("IdentificacaoNfse");
      Gerador.wCampo(tcStr, "#3", "Numero", 1, 15, 1, NumeroNFSe);
      Gera_CpfCnpj(FCNPJ, true, false);
      Gerador.wCampo(tcStr, "#2", "InscricaoMunicipal", 1, 15, 1, IM);
      Gera_ChavesAdm();
      Gerador.wGrupo("/IdentificacaoNfse");
    }},
  };
  for (const Linha& l : linhas)
    if (l.servico == servico && std::find(l.provedores.begin(), l.provedores.end(), Provedor) != l.provedores.end()) {
      l.escrever();
      return true;
    }
  return false;
}

}  // namespace nfse::classic
