/*
 * Reads the recipient's row into plain text, copies its main fields to the note's header and
 * narrows the CFOP lists to the operations that fit the note's direction and recipient.
 * LeDadosDestinatario supplies what FiltraCfopsNFe and IndIEDestinatarioNFe work from, so it has
 * to run before them. FiltraCfopsNFe may replace or clear the header's CFOP, so the registration
 * indicator, which is derived from that CFOP, belongs after it.
 */
#include "fiscal/nfe/modelo/NFeEmMontagem.h"

#include <cctype>

#include "fiscal/nfe/calc/ImpostosItem.h"
#include "fiscal/nfe/calc/TributacaoVenda.h"
#include "platform/data/DataSet.h"
#include "platform/text/Texto.h"

namespace qv::nfe {

using qv::core::Variant;
using qv::data::DataSet;

std::string DadosDestinatarioNFe::UFMaiuscula() const { return qv::text::Maiusculas(UF); }

// Just the first letter counts, in either case: "n" gives 'N'. The cast to unsigned char is needed
// because toupper is undefined for the negative values an accented byte has where char is signed.
char DadosDestinatarioNFe::Contribuinte() const {
  return TipoContribuente.empty() ? 'C'
                                  : static_cast<char>(std::toupper(static_cast<unsigned char>(TipoContribuente[0])));
}

// A filled CNPJ decides that the row is a company. Without one, the registration and the kind come
// from the person's columns and Suframa stays empty. IndIEDestinatarioNFe later makes the same
// distinction by testing whether Cnpj is empty.
DadosDestinatarioNFe LeDadosDestinatario(const DataSet& pessoa) {
  DadosDestinatarioNFe d;
  d.Cnpj = TextoCampo(pessoa, "CNPJ");
  if (!d.Cnpj.empty()) {
    d.IE = TextoCampo(pessoa, "IEJURIDICA");
    d.Suframa = TextoCampo(pessoa, "SUFRAMA");
    d.TipoContribuente = TextoCampo(pessoa, "TIPOCONTRIBUENTE");
  } else {
    d.Cpf = TextoCampo(pessoa, "CPF");
    d.IE = TextoCampo(pessoa, "IEFISICA");
    d.TipoContribuente = TextoCampo(pessoa, "TIPOCONTRIBUENTEFIS");
  }
  d.Fone = TextoCampo(pessoa, "TELEFONE1");
  d.CEP = TextoCampo(pessoa, "CEP");
  d.Logradouro = TextoCampo(pessoa, "LOGRADOURO");
  d.NumeroLogradouro = TextoCampo(pessoa, "NUMERO");
  d.Complemento = TextoCampo(pessoa, "COMPLEMENTOENDERECO");
  d.Bairro = TextoCampo(pessoa, "BAIRRO");
  d.CodigoMunicipio = TextoCampo(pessoa, "CODMUNICIPIO");
  d.Municipio = TextoCampo(pessoa, "MUNICIPIO");
  d.UF = TextoCampo(pessoa, "UF");
  d.CodigoPais = TextoCampo(pessoa, "CODPAIS");
  d.Pais = TextoCampo(pessoa, "NOMEPAIS");
  return d;
}

// Each pair holds the header's column, then the person's. A pair with either column absent is
// skipped, while CODDESTINATARIO is written without that check.
void GravaDestinatario(DataSet& dados, const DataSet& pessoa) {
  GravaCampo(dados, "CODDESTINATARIO", Variant(InteiroCampo(pessoa, "CODIGO")));
  static const std::pair<const char*, const char*> kCabecalho[] = {{"CODIGOEXTERNO", "CODIGOEXTERNO"},
                                                                   {"NOMEDESTINATARIO", "NOME"},
                                                                   {"UFDESTINATARIO", "UF"},
                                                                   {"CODCIDADEDESTINATARIO", "CODMUNICIPIO"},
                                                                   {"CODIGOPRODUTOPRECO", "CODIGOPRODUTOPRECO"}};
  for (const auto& [destino, origem] : kCabecalho)
    if (dados.FindField(destino) && pessoa.FindField(origem))
      GravaCampo(dados, destino, pessoa.FieldByName(origem).Value());
}

// For a company in SP, a buyer in RJ gives "2" and one in SP gives "1". An empty destino sets no
// limit on destination: the recipient has no state, or shares both state and CNPJ with the
// company. CNPJs are compared by digits, so punctuation does not matter. The company's state is
// compared as given and must come in capitals.
void FiltraCfopsNFe(DataSet& dados, DataSet& cfops, DataSet& cfopsItens, const DadosDestinatarioNFe& destinatario,
                    const std::string& ufEmpresa, const std::string& cnpjEmpresa) {
  if (!cfops.Active()) return;
  const std::string tipo = InteiroCampo(dados, "TIPOOPERACAO") == 0 ? "E" : "S";
  std::string destino;
  const std::string uf = destinatario.UFMaiuscula();
  if (uf == "EX") destino = "3";
  else if (!uf.empty() && uf != ufEmpresa) destino = "2";
  else if (!uf.empty() && qv::text::SoDigitos(destinatario.Cnpj) != qv::text::SoDigitos(cnpjEmpresa)) destino = "1";
  // The texts are captured by value because the datasets keep the filter after this function
  // returns.
  auto filtro = [tipo, destino](const qv::data::Registro& r) {
    if (r["TIPO"].AsString() != tipo) return false;
    return destino.empty() || r["IDDESTINO"].AsString() == destino;
  };
  const auto cfop = InteiroCampo(dados, "CODCFOP");
  // The current code's CFOP text is looked up with the filter off, since the new filter may hide
  // that very row.
  cfops.SetFiltered(false);
  const std::string texto = cfop != 0 && cfops.Locate("CODIGO", {Variant(cfop)}) ? TextoCampo(cfops, "CFOP") : std::string();
  cfops.SetFilter(filtro);
  cfops.SetFiltered(true);
  cfopsItens.SetFilter(filtro);
  cfopsItens.SetFiltered(cfopsItens.Active());
  if (cfop == 0 || cfops.Locate("CODIGO", {Variant(cfop)})) return;
  // The same operation towards the recipient's destination, when the list has it: 5.102 becomes 6.102
  // for another state, 7.102 for a buyer abroad, and the note's destination follows it.
  const std::string outro = calc::CfopDoDestino(texto, calc::DestinoDaOperacao(ufEmpresa, uf));
  // The search runs on the filtered list, so a match already has the right direction and
  // destination. Without a match the code becomes null and INDICACAODESTINO keeps its value.
  if (!outro.empty() && cfops.Locate("CFOP", {Variant(outro)})) {
    GravaCampo(dados, "CODCFOP", cfops.FieldByName("CODIGO").Value());
    GravaCampo(dados, "INDICACAODESTINO", cfops.FieldByName("IDDESTINO").Value());
  } else {
    GravaCampo(dados, "CODCFOP", Variant::Null());
  }
}

// The rows are read by position, which leaves the list's cursor where it was and lets cfops be
// const. With no code, a closed list or no matching row, the indicator is worked out from an empty
// CFOP text.
int IndIEDestinatarioNFe(const DataSet& dados, const DataSet& cfops, const DadosDestinatarioNFe& d) {
  std::string cfop;
  if (const auto codigo = InteiroCampo(dados, "CODCFOP"); codigo > 0 && cfops.Active()) {
    const int chave = cfops.FieldByName("CODIGO").Index(), texto = cfops.FieldByName("CFOP").Index();
    for (int l = 0; l < cfops.RecordCount() && cfop.empty(); ++l)
      if (cfops.ValorNaLinha(l, chave).TryInt64().value_or(0) == codigo) cfop = cfops.ValorNaLinha(l, texto).AsString();
  }
  return calc::IndicadorIEDestinatario(!d.Cnpj.empty(), d.IE, cfop, d.UFMaiuscula(),
                                       qv::text::Maiusculas(qv::text::Apara(d.TipoContribuente)) == "N");
}

TNFeEmMontagem::TNFeEmMontagem() = default;
TNFeEmMontagem::~TNFeEmMontagem() = default;

}  // namespace qv::nfe
