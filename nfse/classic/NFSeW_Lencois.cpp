/*
 * Turns one note into XML by walking constant tables, whose rows pair a tag, a type and size
 * limits with a small function reading the value from the note. GerarXml resets the generator,
 * opens the groups and passes the tables to EscreverLinhas in turn, so the order of its calls is
 * the order of the document. Some rows end in a second function returning 1 or -1, which lets the
 * note decide whether that field appears. Text and alerts gather in the generator until
 * ConcluirDocumento gives the result.
 */
#include "nfse/classic/NFSeW_Lencois.h"

#include "nfse/classic/LeituraRegras.h"
#include "platform/text/Texto.h"

namespace nfse::classic {

namespace {

using namespace dfeConversao;
using dfe::Variant;
using T = ProvedorTracos;

// The readers capture nothing, so a row sees just the note, under the name `n` that all the
// expressions rely on; the traits argument is unnamed and can't be used.
#define V(expr) [](const TNFSe& n, const T&) -> Variant { return expr; }
#define VAL(campo) V(n.Servico.Valores.campo)

// The system's fields carry neither alert ids nor descriptions. The municipal registration and the rate take
// their types' sizes (up to 15 characters; a percentage up to 100 with six decimals).
const LinhaCampo kCabecalhoLencois[] = {
    {tcStr, "", "Versao", 1, 30, 1, V(std::string("1.1")), ""},
    {tcStr, "", "InscricaoMunicipal", 1, 15, 1, V(n.Prestador.InscricaoMunicipal), ""},
};

// The number is the note's own `Numero`, while the document's ID is built from IdentificacaoRps.
const LinhaCampo kPasnf[] = {
    {tcInt, "", "Numero", 1, 5, 1, V(n.Numero), ""},
    {tcDat, "", "Data", 10, 10, 1, V(n.DataEmissao), ""},
};

// A foreign taker is known by name alone.
const LinhaCampo kTomadorLencoisAntesDoEndereco[] = {
    {tcStr, "", "CPF_CNPJ", 11, 14, 1, V(qv::text::SoDigitos(n.Tomador.IdentificacaoTomador.CpfCnpj)), "",
     [](const T&, const TNFSe& n) -> std::int16_t { return n.Tomador.Endereco.UF == "EX" ? -1 : 1; }},
    {tcStr, "", "Nome", 1, 50, 0, V(n.Tomador.RazaoSocial), ""},
};

const LinhaCampo kEnderecoDoTomador[] = {
    {tcStr, "", "Logradouro", 1, 95, 1, V(n.Tomador.Endereco.Endereco), ""},
    {tcStr, "", "Numero", 1, 15, 1, V(n.Tomador.Endereco.Numero), ""},
    {tcStr, "", "Complemento", 1, 20, 1, V(n.Tomador.Endereco.Complemento), ""},
    {tcStr, "", "Bairro", 1, 75, 1, V(n.Tomador.Endereco.Bairro), ""},
    {tcStr, "", "Municipio", 7, 7, 1, V(qv::text::SoDigitos(n.Tomador.Endereco.CodigoMunicipio)), ""},
};

// "Particular" speaks of the provider: a person (CPF) issues as a private party, whatever the taker is.
const LinhaCampo kTomadorLencoisAposOEndereco[] = {
    {tcStr, "", "Email", 1, 50, 0, V(n.Tomador.Contato.Email), ""},
    {tcStr, "", "Particular", 1, 1, 1,
     V(std::string(qv::text::SoDigitos(n.Prestador.Cnpj).size() <= 11 ? "1" : "0")), ""},
};

// Just snNao gives 1; every other value of the option gives -1 and drops the field.
std::int16_t SeNaoOptanteLencois(const T&, const TNFSe& n) { return n.OptanteSimplesNacional == snNao ? 1 : -1; }

// An empty municipality code drops CidadeExecucao. EnviarEmail and TributacaoISS are constants,
// the same for every note. The rate's 10 characters are what "100.000000" takes: three digits, the
// point and six decimals.
const LinhaCampo kServicoEValoresLencois[] = {
    {tcInt, "", "CidadeExecucao", 1, 7, 1, V(n.Servico.CodigoMunicipio), "",
     [](const T&, const TNFSe& n) -> std::int16_t { return n.Servico.CodigoMunicipio.empty() ? -1 : 1; }},
    {tcStr, "", "Descricao", 1, 1000, 1, V(n.Servico.Descricao), ""},
    {tcDe2, "", "ValorTotal", 1, 15, 1, VAL(ValorServicos), ""},
    {tcDe2, "", "ValorDeducao", 1, 15, 1, VAL(ValorDeducoes), ""},
    {tcDe6, "", "Aliquota", 1, 10, 1, VAL(Aliquota), ""},
    {tcDe2, "", "ValorPIS", 1, 15, 1, VAL(ValorPis), "", SeNaoOptanteLencois},
    {tcDe2, "", "ValorCOFINS", 1, 15, 1, VAL(ValorCofins), "", SeNaoOptanteLencois},
    {tcDe2, "", "RetencaoIRRF", 1, 15, 1, VAL(ValorIr), ""},
    {tcDe2, "", "RetencaoINSS", 1, 15, 1, VAL(ValorInss), ""},
    {tcDe2, "", "RetencaoPIS", 1, 15, 1, VAL(ValorPis), ""},
    {tcDe2, "", "RetencaoCOFINS", 1, 15, 1, VAL(ValorCofins), ""},
    {tcDe2, "", "RetencaoCSLL", 1, 15, 1, VAL(ValorCsll), ""},
    {tcInt, "", "EnviarEmail", 1, 1, 1, V(1), ""},
    {tcInt, "", "TributacaoISS", 1, 2, 1, V(0), ""},
};

// Obrigacao is 1 when the taker is responsible for the withholding and 0 for any other value.
const LinhaCampo kRecolhimentoFora[] = {
    {tcDe6, "", "Aliquota", 1, 10, 1, VAL(Aliquota), ""},
    {tcInt, "", "Obrigacao", 1, 1, 1, V(n.Servico.ResponsavelRetencao == ptTomador ? 1 : 0), ""},
};

#undef VAL
#undef V

}  // namespace

bool TNFSeW_Lencois::GerarXml() {
  // Clearing the alerts and the text first keeps an earlier note written with this object out of
  // this result.
  Gerador.ListaDeAlertas.clear();
  Gerador.ArquivoFormatoXML.clear();
  Gerador.Prefixo = Prefixo4;
  Gerador.Opcoes.DecimalChar = '.';
  Gerador.Opcoes.QuebraLinha = QuebradeLinha;
  DefTipos = ServicoEnviar;
  Atributo = DeclaracaoNamespace();

  const ProvedorTracos& t = TracosDoProvedor();
  // The namespace goes on the opening tag alone; the closing call below names plain "Nota".
  Gerador.wGrupo("Nota" + Atributo);
  NFSe->InfID.ID = leitura::IdDoRps(NFSe->IdentificacaoRps);
  EscreverLinhas(Gerador, kCabecalhoLencois, *NFSe, t);
  Gerador.wGrupo("PASNF");
  EscreverLinhas(Gerador, kPasnf, *NFSe, t);
  Gerador.wGrupo("/PASNF");
  // Without a taker, one empty "Tomador" stands in for the whole group; its minimum length of 0
  // permits the empty text.
  if (TomadorVazio()) {
    Gerador.wCampo(tcStr, "", "Tomador", 0, 1, 1, "", "");
  } else {
    Gerador.wGrupo("Tomador");
    EscreverLinhas(Gerador, kTomadorLencoisAntesDoEndereco, *NFSe, t);
    Gerador.wGrupo("Endereco");
    EscreverLinhas(Gerador, kEnderecoDoTomador, *NFSe, t);
    Gerador.wGrupo("/Endereco");
    EscreverLinhas(Gerador, kTomadorLencoisAposOEndereco, *NFSe, t);
    Gerador.wGrupo("/Tomador");
  }
  EscreverLinhas(Gerador, kServicoEValoresLencois, *NFSe, t);
  // Zero means no municipality of incidence was given, and the group is left out whole.
  if (NFSe->Servico.MunicipioIncidencia > 0) {
    Gerador.wGrupo("RecolhimentoFora");
    EscreverLinhas(Gerador, kRecolhimentoFora, *NFSe, t);
    Gerador.wGrupo("/RecolhimentoFora");
  }
  Gerador.wGrupo("/Nota");
  return ConcluirDocumento();
}

}  // namespace nfse::classic
