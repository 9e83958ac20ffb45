// The base of the classic engine's RPS writers and the rows they write through: each system's writer
// builds on it, and the writer that picks the system's on them all.
#include "nfse/classic/NFSeW.h"

#include "platform/text/Texto.h"

#include <array>

namespace nfse::classic {

TNFSeWClass::TNFSeWClass(TNFSeW& owner) : Owner(owner) {
  Gerador.IgnorarTagNivel = "|?xml version|NFSe xmlns|infNFSe versao|obsCont|obsFisco|";
}

// NomeClasse is virtual, so a layout that overrides it but not this method is named in the
// message.
std::string TNFSeWClass::ObterNomeArquivo() {
  throw dfe::EDFeException(std::string(NomeClasse()) + ".ObterNomeArquivo, não implementado");
}

bool TNFSeWClass::GerarXml() {
  throw dfe::EDFeException(std::string(NomeClasse()) + ".GerarXml, não implementado");
}

// ConcluirDocumento judges the write by the alert list, so alerts left from an earlier write would
// make a good one return false. The prefix is cleared because EscreverItensServico leaves one set.
void TNFSeWClass::IniciarDocumento() {
  Gerador.ListaDeAlertas.clear();
  Gerador.ArquivoFormatoXML.clear();
  Gerador.Prefixo.clear();
  Gerador.Opcoes.QuebraLinha = QuebradeLinha;
}

// False means that alerts were raised, not that the XML is absent: the document stays in Gerador.
bool TNFSeWClass::ConcluirDocumento() {
  Gerador.gtAjustarRegistros(NFSe->InfID.ID);
  return Gerador.ListaDeAlertas.empty();
}

// With Identificador "id" and valor "R7" the result is id="R7" after a blank, whatever padrao
// says.
std::string TNFSeWClass::AtributoId(const std::string& valor, const std::string& padrao) const {
  const std::string& nome = Identificador.empty() ? padrao : Identificador;
  return nome.empty() ? std::string() : " " + nome + "=\"" + valor + "\"";
}

// An identifier such as "RPS12" gives "12.xml"; one without digits gives just ".xml".
std::string TNFSeWClass::NomeArquivoPeloId() const { return qv::text::SoDigitos(NFSe->InfID.ID) + ".xml"; }

// URL "u" and DefTipos "t.xsd" declare "u/t.xsd", under xmlns:ns4 when Prefixo4 is "ns4:". The
// slash is stored in DefTipos itself, so the result depends on the settings being copied in afresh
// before each write.
std::string TNFSeWClass::DeclaracaoNamespace() {
  if (!DefTipos.empty() && (URL.empty() || URL.back() != '/')) DefTipos = "/" + DefTipos;
  if (qv::text::Apara(Prefixo4).empty()) return " xmlns=\"" + URL + DefTipos + "\"";
  std::string prefixo = Prefixo4;
  if (const auto dois = prefixo.find(':'); dois != std::string::npos) prefixo.erase(dois, 1);
  return " xmlns:" + prefixo + "=\"" + URL + DefTipos + "\"";
}

namespace {

using namespace dfeConversao;
using dfe::Variant;

// Numero is reduced to its digits, while Serie goes out as the note holds it. All three rows are
// required, so the group is written only when there is a substituted RPS.
const LinhaCampo kRpsSubstituido[] = {
    {tcStr, "#10", "Numero", 1, 15, 1,
     [](const TNFSe& n, const ProvedorTracos&) -> Variant { return qv::text::SoDigitos(n.RpsSubstituido.Numero); },
     "Número do RPS Substituído"},
    {tcStr, "#11", "Serie", 1, 5, 1,
     [](const TNFSe& n, const ProvedorTracos&) -> Variant { return n.RpsSubstituido.Serie; },
     "Série do RPS Substituído"},
    {tcStr, "#12", "Tipo", 1, 1, 1,
     [](const TNFSe& n, const ProvedorTracos&) -> Variant {
       return pnfsConversao::TipoRPSToStr(n.RpsSubstituido.Tipo);
     },
     "Tipo do RPS Substituído"},
};

}  // namespace

void TNFSeWClass::GerarRPSSubstituido() {
  if (NFSe->RpsSubstituido.Numero.empty()) return;
  Gerador.wGrupo("RpsSubstituido");
  EscreverLinhas(Gerador, kRpsSubstituido, *NFSe, TracosDoProvedor());
  Gerador.wGrupo("/RpsSubstituido");
}

// The digit count alone decides: 11 digits go out as Cpf and 12 already as Cnpj, where they miss
// the exact size of 14. An empty document would become a required Cpf, so
// GerarIdentificacaoTomador tests for one before calling.
void TNFSeWClass::CampoCpfCnpj(const char* id, std::string_view documento) {
  const std::string d = qv::text::SoDigitos(documento);
  if (d.size() <= 11)
    Gerador.wCampo(dfeConversao::tcStr, id, "Cpf", 11, 11, 1, d, "CPF");
  else
    Gerador.wCampo(dfeConversao::tcStr, id, "Cnpj", 14, 14, 1, d, "CNPJ(MF)");
}

// One filled field of the five is enough to make the taker count as present; the inscriptions are
// not looked at.
bool TNFSeWClass::TomadorVazio() const {
  const TDadosTomador& t = NFSe->Tomador;
  return t.IdentificacaoTomador.CpfCnpj.empty() && t.RazaoSocial.empty() && t.Endereco.Endereco.empty() &&
         t.Contato.Telefone.empty() && t.Contato.Email.empty();
}

void TNFSeWClass::GerarIdentificacaoTomador(std::int16_t maxIE) {
  const TIdentificacaoTomador& id = NFSe->Tomador.IdentificacaoTomador;
  Gerador.wGrupo("IdentificacaoTomador");
  if (!id.CpfCnpj.empty()) {
    Gerador.wGrupo("CpfCnpj");
    CampoCpfCnpj("#36", id.CpfCnpj);
    Gerador.wGrupo("/CpfCnpj");
  }
  Gerador.wCampo(dfeConversao::tcStr, "#37", "InscricaoMunicipal", 1, 15, 0, id.InscricaoMunicipal,
                 "Inscrição Municipal");
  // maxIE is both the switch and the size limit: 0 leaves the element out, 15 allows up to 15
  // characters.
  if (maxIE > 0)
    Gerador.wCampo(dfeConversao::tcStr, "#38", "InscricaoEstadual", 1, maxIE, 0, id.InscricaoEstadual,
                   "Inscrição Estadual");
  Gerador.wGrupo("/IdentificacaoTomador");
}

// Nunca yields 0, which makes the field optional; it does not suppress it as a negative occurrence
// would.
std::int16_t Ocorrencia(QuandoObrigatorio regra, const TNFSe& nfse) {
  switch (regra) {
    case QuandoObrigatorio::Sempre:
      return 1;
    case QuandoObrigatorio::SeOptanteSN:
      return nfse.OptanteSimplesNacional == snSim ? 1 : 0;
    case QuandoObrigatorio::SeNaoOptanteSN:
      return nfse.OptanteSimplesNacional == snSim ? 0 : 1;
    case QuandoObrigatorio::Nunca:
      break;
  }
  return 0;
}

std::int16_t Ocorrencia(Presenca p) { return p == Presenca::Ausente ? -1 : p == Presenca::Obrigatorio ? 1 : 0; }

// A row's own rule wins over its fixed occurrence. The value is read only after the negative
// check, so a row that is left out never has its valor function called.
void EscreverLinhas(dfe::TGerador& g, std::span<const LinhaCampo> linhas, const TNFSe& nfse,
                    const ProvedorTracos& tracos, std::string_view atributo) {
  for (const LinhaCampo& l : linhas) {
    const std::int16_t ocorrencias = l.ocorrencia ? l.ocorrencia(tracos, nfse) : l.ocorrencias;
    if (ocorrencias < 0) continue;
    g.wCampo(l.tipo, l.id, l.tag, l.min, l.max, ocorrencias, l.valor(nfse, tracos), l.descricao, true, atributo);
  }
}

// The prefix is switched back before the closing tag so that it matches the opening one. Two items
// give two groups, whose rows receive positions 1 and 2; an empty list writes nothing but still
// leaves prefixoGrupo set.
void EscreverItensServico(dfe::TGerador& g, std::string_view grupo, std::span<const LinhaItemServico> linhas,
                          const TItemServicoCollection& itens, const std::string& prefixoGrupo,
                          const std::string& prefixoCampos) {
  for (int i = 0; i < itens.Count(); ++i) {
    g.Prefixo = prefixoGrupo;
    g.wGrupo(grupo);
    g.Prefixo = prefixoCampos;
    for (const LinhaItemServico& l : linhas)
      g.wCampo(l.tipo, "", l.tag, l.min, l.max, 1, l.valor(itens.Items(i), i + 1), "");
    g.Prefixo = prefixoGrupo;
    g.wGrupo("/" + std::string(grupo));
  }
  g.Prefixo = prefixoGrupo;
}

}  // namespace nfse::classic
