/*
 * Turns a stored order into NF-e XML by filling the engine's document object field by field and
 * letting the engine write it out. Gerar needs the order first, because the order names the
 * recipient to read; the company row of the session and the item rows follow, and only then is the
 * document filled and generated. The readers for numbers, amounts and dates give zero values for
 * empty fields, so a missing optional field does not stop the run. An order not found, a company
 * CEP without usable digits and an empty result each end in an AppError.
 */
#include "sales/GeraPedidoXml.h"

#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/net/DAOConexao.h"
#include "core/net/Sessao.h"
#include "engines/core/DFeConversao.h"
#include "engines/core/DFeDateTime.h"
#include "engines/nfe/NFe.h"
#include "engines/nfe/NotasFiscais.h"
#include "engines/nfe/MotorNFe.h"
#include "platform/data/DataSet.h"
#include "platform/text/Texto.h"
#include "sales/Pedido.h"
#include "platform/text/Inteiro.h"

namespace qv::vendas {

using qv::core::AppError;
using qv::data::Currency;

namespace {

std::string Texto(const qv::core::TClasseBase& o, std::string_view campo) { return o.GetCampo(campo).AsString(); }

// Empty or null becomes 0, so a caller cannot tell a missing code from a stored 0.
int Inteiro(const qv::core::TClasseBase& o, std::string_view campo) {
  const auto v = o.GetCampo(campo);
  return v.IsEmptyOrNull() ? 0 : qv::text::Estreito<int>(v.AsInteger(), "v");
}

Currency Moeda(const qv::core::TClasseBase& o, std::string_view campo) {
  const auto v = o.GetCampo(campo);
  return v.IsEmptyOrNull() ? Currency() : v.AsCurrency();
}

// An empty date becomes 0 in the engine's date type. Only year, month and day are carried over, so
// a time of day is dropped.
dfe::TDateTime Dia(const qv::data::Variant& v) {
  if (v.IsEmptyOrNull()) return 0;
  const auto d = v.AsDate();
  return dfe::EncodeDate(d.Ano(), d.Mes(), d.Dia());
}

// The postal code's digits as a number; `obrigatorio` refuses one without digits instead of 0.
int Cep(const std::string& cep, bool obrigatorio, const char* dono) {
  // "01310-100" is reduced to "01310100" and returned as 1310100: the leading zero does not
  // survive in the int.
  const auto digitos = qv::text::SoDigitos(cep);
  // Nine digits is the limit because 999999999 still fits a 32-bit int, while a ten-digit number
  // may not.
  if (digitos.empty() || digitos.size() > 9) {
    if (obrigatorio) throw AppError(std::string("CEP ") + dono + " inválido: '" + cep + "'.");
    return 0;
  }
  return qv::text::InteiroCampo<int>(digitos, std::string("CEP ") + dono);
}

}  // namespace

void TGeraPedidoXml::Gerar(std::string& pXml) const {
  TPedido pedido;
  if (!pedido.Read(std::to_string(IdPedido))) throw AppError("Informe pedido para continuar!");
  // The recipient is the order's own person: an external code alone may name people of several
  // networks on one server.
  qv::core::TClasseBase pessoa("TPessoa");
  pessoa.Read(pedido.GetCampo("CODDESTINATARIO").AsString());
  const auto& empresa = qv::core::TDAOConexao::Instancia()->cdsEmpresa;
  // A closed or empty company dataset and a column it lacks both read as empty text, so the fields
  // below stay blank. The company's CEP is the exception: it is asked for as mandatory and raises.
  auto doEmpresa = [&](const char* campo) {
    const auto* f = empresa.Active() && !empresa.IsEmpty() ? empresa.FindField(campo) : nullptr;
    return f ? f->AsString() : std::string();
  };
  qv::data::DataSet itens;
  // IdPedido is an integer, so joining it to the statement adds nothing but a number. The loop
  // over the items reads these columns by position.
  qv::core::TDAOConexao::Instancia()->SQLOpenExecute(
      "SELECT CODPRODUTO, NOMEPRODUTO, ORDEMITEM, CFOPSAIDA, QUANTIDADE, VALORUNITARIO, UNIDADE, DESCONTO, "
      "CODBARRASPRODUTO, NCMPRODUTO FROM PEDIDO_ITEM_IMPORTACAO_XML WHERE CODIGOPEDIDO = " +
          std::to_string(IdPedido) + " ORDER BY ORDEMITEM",
      qv::core::DestinoSQL(itens), "TPedido");

  ::nfe::TMotorNFe componente;
  componente.NotasFiscais().Clear();
  // nota and n refer to the entry inside the component's list, so what is filled below is what
  // GerarNFe writes and XMLOriginal returns.
  auto& nota = componente.NotasFiscais().Add();
  auto& n = nota.NFe();
  const int numero = Inteiro(pedido, "NUMEROPEDIDO");
  n.Ide.modelo = 68;
  // The engine's default environment (homologation) would print a test text for the recipient's
  // name; an order keeps its customer.
  n.Ide.tpAmb = dfeConversao::taProducao;
  n.Ide.serie = 1;
  n.Ide.nNF = numero;
  n.Ide.cNF = numero;
  n.Ide.dEmi = Dia(pedido.GetCampo("DATAEMISSAO"));
  n.Ide.dSaiEnt = n.Ide.dEmi;
  // The engine writes no document without its state and place of issue: the company's.
  const std::string codMunicipio = doEmpresa("CODMUNICIPIO");
  const int municipio = codMunicipio.empty() ? 0 : qv::text::InteiroCampo<int>(codMunicipio, "CODMUNICIPIO");
  // The first two digits of the seven-digit IBGE municipality code are the state: 3550308 / 100000
  // = 35. Without a code both fields are 0.
  n.Ide.cUF = municipio / 100000;
  n.Ide.cMunFG = municipio;

  n.Emit.CNPJCPF = qv::text::SoDigitos(doEmpresa("CNPJ"));
  n.Emit.IE = doEmpresa("IE");
  n.Emit.xNome = doEmpresa("RAZAO");
  n.Emit.xFant = doEmpresa("FANTASIA");
  auto& ee = n.Emit.EnderEmit;
  ee.fone = doEmpresa("TELEFONE");
  ee.CEP = Cep(doEmpresa("CEP"), true, "da empresa");
  ee.xLgr = doEmpresa("ENDERECO");
  ee.nro = doEmpresa("NUMERO");
  ee.xCpl = doEmpresa("COMPLEMENTO");
  ee.xBairro = doEmpresa("BAIRRO");
  ee.cMun = municipio;
  ee.xMun = doEmpresa("CIDADE");
  ee.UF = doEmpresa("UF");
  ee.cPais = 1058;
  ee.xPais = "BRASIL";

  n.Dest.xNome = Texto(pessoa, "NOME");
  auto& ed = n.Dest.EnderDest;
  ed.fone = Texto(pessoa, "TELEFONE1");
  ed.CEP = Cep(Texto(pessoa, "CEP"), false, "do destinatário");
  ed.xLgr = Texto(pessoa, "LOGRADOURO");
  ed.nro = Texto(pessoa, "NUMERO");
  ed.xCpl = Texto(pessoa, "COMPLEMENTOENDERECO");
  ed.xBairro = Texto(pessoa, "BAIRRO");
  ed.cMun = Inteiro(pessoa, "CODMUNICIPIO");
  ed.xMun = Texto(pessoa, "MUNICIPIO");
  ed.UF = Texto(pessoa, "UF");
  ed.cPais = Inteiro(pessoa, "CODPAIS");
  ed.xPais = Texto(pessoa, "NOMEPAIS");

  auto& tot = n.Total.ICMSTot;
  // The totals are the ones stored in the order's header; the item loop does not add to them.
  tot.vProd = Moeda(pedido, "VALORBRUTO");
  tot.vNF = Moeda(pedido, "VALORLIQUIDO");
  tot.vFrete = Moeda(pedido, "VALORFRETE");
  tot.vDesc = Moeda(pedido, "DESCONTO");
  n.InfAdic.infCpl = "Xml Referente ao pedido: " + std::to_string(numero) + " " + "sem valor fiscal";

  for (itens.First(); !itens.Eof(); itens.Next()) {
    auto& p = n.Det.New().Prod;
    // Indexes 0 to 9 follow the column order of the SELECT above, so a column inserted or moved
    // there shifts the values read here.
    const double quantidade = itens.Fields(4).AsFloat();
    const double unitario = itens.Fields(5).AsFloat();
    p.cProd = itens.Fields(0).AsString();
    p.xProd = itens.Fields(1).AsString();
    p.nItem = qv::text::Estreito<int>(itens.Fields(2).AsInteger(), itens.Fields(2).FieldName());
    p.CFOP = itens.Fields(3).AsString();
    p.qCom = Currency::FromDouble(quantidade);
    p.vUnCom = unitario;
    // The line value is before discount: quantity 3 at 2.50 with a discount of 1.00 gives vProd
    // 7.50 and vDesc 1.00.
    p.vProd = Currency::FromDouble(qv::core::API::Arredonda(quantidade * unitario));
    p.uCom = p.uTrib = itens.Fields(6).AsString();
    p.vDesc = Currency::FromDouble(itens.Fields(7).AsFloat());
    const auto gtin = itens.Fields(8).AsString();
    // NF-e takes the literal "SEM GTIN" for a product without a barcode. A field holding only
    // blanks counts as none.
    p.cEAN = p.cEANTrib = qv::text::Apara(gtin).empty() ? "SEM GTIN" : gtin;
    p.NCM = itens.Fields(9).AsString();
  }

  componente.NotasFiscais().GerarNFe();
  pXml = nota.XMLOriginal();
  if (pXml.empty()) throw AppError("Não foi possível gerar xml do pedido!");
}

std::string ArquivoXmlPedido(int numeroPedido) { return "Pedido_" + std::to_string(numeroPedido) + ".xml"; }

}  // namespace qv::vendas
