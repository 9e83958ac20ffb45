/*
 * Keeps the point-of-sale settings in one process-wide object and converts it to and from the JSON
 * text stored in the CONFIGURACOES field of a TPdv record. One table ties each section and key
 * name to a pointer into that object, and both directions walk it: Leitor assigns values found in
 * the text, Escritor appends the current ones. Loading resets everything to defaults first and
 * then overlays the document, so absent keys never keep values from an earlier load. Saving
 * serializes the whole object and updates the record.
 */
#include "sales/ConfiguracoesPdv.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <variant>
#include <vector>

#include "core/base/Erros.h"
#include "core/data/ClasseDeCima.h"
#include "core/data/RegistroClasses.h"
#include "fiscal/services/receipts/PapeisRecibos.h"
#include "platform/data/DateTime.h"
#include "platform/data/JsonTexto.h"
#include "platform/data/Utf8.h"
#include "platform/text/Inteiro.h"
#include "platform/text/JsonExterno.h"
#include "platform/text/Numero.h"
#include "platform/text/Texto.h"

namespace qv::vendas {

using qv::data::Currency;

namespace {

// A field of a record as the document sees it: its kind follows the field's type.
using Campo = std::variant<bool*, int*, std::int16_t*, TCodigoPesquisa*, double*, Currency*, std::string*>;
// `campo` points into the settings object rather than holding a copy, so assigning through it
// changes the live setting. The table is valid only while that object exists.
struct Chave {
  const char* nome;
  Campo campo;
};
// The same key name may occur in several sections ("Utiliza" does), so a key has meaning only
// together with its `tipo`.
struct Secao {
  const char* tipo;
  std::vector<Chave> chaves;
};

// The seven sections and their keys in writing order; the reader walks the same table.
std::vector<Secao> Secoes(TConfiguracoesPdv& c) {
  // The names below are the stored format and are compared exactly, upper and lower case included.
  // Respelling one makes values already saved under the old name go unread, and the field falls
  // back to its default. A new setting needs its line here to be both saved and loaded. PDV.Codigo
  // has no line, so it never travels in the document.
  auto& p = c.PDV;
  auto& n = c.NFCe;
  auto& i = c.Impressora;
  auto& b = c.Balanca;
  auto& t = c.TEF;
  auto& r = c.Restaurante;
  auto& d = c.Delivery;
  return {
      {"PDV",
       {{"Edita Valor Unitario Venda", &p.EditaValorUnitarioVenda},
        {"Codigo Barras Direto", &p.CodigoBarrasDireto},
        {"Caixa Rapido", &p.CaixaRapido},
        {"Requer Senha Cancelamentos", &p.RequerSenhaCancelamentos},
        {"Utiliza Gaveta", &p.UtilizaGaveta},
        {"Imprime Pedido", &p.ImprimePedido},
        {"Imprime Pedido Disparo", &p.ImprimePedidoDisparo},
        {"ImprimeNotaPromissoria", &p.ImprimeNotaPromissoria},
        {"ImprimeSegundaViaSangriaSuprimento", &p.ImprimeSegundaViaSangriaSuprimento},
        {"ImprimeSegundaViaPromissoria", &p.ImprimeSegundaViaPromissoria},
        {"Path Arquivo Disparo", &p.PathArquivoDisparo},
        {"Identifica Funcionario", &p.IdentificaFuncionario},
        {"TipoCodigoPreferencialPesquisa", &p.TipoCodigoPreferencialPesquisa},
        {"Permite venda com estoque negativo", &p.PermiteVendaEstoqueNegativo},
        {"TamanhoCodigoBalanca", &p.TamanhoCodigoBalanca},
        {"ExibeCustoConsultaProduto", &p.ExibeCustoConsultaProduto},
        {"SenhaOperacoesCaixa", &p.SenhaOperacoesCaixa},
        {"SenhaDescontos", &p.SenhaDescontos},
        {"SenhaParaAbrirGaveta", &p.SenhaParaAbrirGaveta},
        {"ExibeSaldoConsultaCliente", &p.ExibeSaldoConsultaCliente},
        {"EmitePreVenda", &p.EmitePreVenda},
        {"RequerSenhaCancelamentoItem", &p.RequerSenhaCancelamentoItem}}},
      {"NFC-e",
       {{"Ambiente", &n.Ambiente},
        {"Imprime DANFE Consumidor Final", &n.ImprimeDANFEConsumidorFinal},
        {"Gera NFC-e Automaticamente", &n.GeraNFCeAutomaticamente},
        {"CSC", &n.CSC},
        {"Tipo Certificado", &n.TipoCertificado},
        {"Serie Certificado", &n.SerieCertificado},
        {"Arquivo Certificado", &n.ArquivoCertificado},
        {"Senha Certificado", &n.SenhaCertificado},
        {"MensagemFimCupom", &n.MensagemFimCupom},
        {"VersaoSSL", &n.VersaoSSL},
        {"Salvar Arq Envio Resposta", &n.SalvarArquivosEnvioResposta},
        {"Salvar Eventos", &n.SalvarEventos},
        {"Salvar XML por Mes", &n.SepararXMLsPorMes},
        {"Email From", &n.EmailFrom},
        {"Email Nome", &n.EmailFromName},
        {"Email Host", &n.EmailHost},
        {"Email Usuario", &n.EmailUsername},
        {"Email Senha", &n.EmailPassword},
        {"Email Porta", &n.EmailPort},
        {"Email TLS", &n.EmailSetTLS},
        {"Email SSL", &n.EmailSetSSL}}},
      {"Impressora",
       {{"Utiliza", &i.Utiliza},
        {"Porta COM", &i.Porta},
        {"Velocidade", &i.Velocidade},
        {"LinhasAvanco", &i.LinhasAvanco},
        {"Modelo", &i.Modelo}}},
      {"Balanca",
       {{"Utiliza", &b.Utiliza},
        {"Modelo", &b.Modelo},
        {"Porta COM", &b.PortaCOM},
        {"Velocidade", &b.Velocidade},
        {"Stop Bits", &b.StopBits},
        {"Paridade", &b.Paridade}}},
      {"TEF",
       {{"Utiliza", &t.Utiliza},
        {"Tipo", &t.Tipo},
        {"Loja", &t.Loja},
        {"IP Servidor", &t.IPServidor},
        {"Terminal", &t.Terminal},
        {"Porta Pin-Pad", &t.PortaPinPad}}},
      {"Restaurante",
       {{"Ativo", &r.Ativo},
        {"ComissaoOpcional", &r.ComissaoOpcional},
        {"PercentualComissao", &r.PercentualComissao},
        {"CouvertOpcional", &r.CouvertOpcional},
        {"TipoCouvert", &r.TipoCouvert},
        {"ValorCouvert", &r.ValorCouvert},
        {"ImprimeItensMesaDisparo", &r.ImprimeItensMesaDisparo},
        {"EditaValorGorjeta", &r.EditaValorGorjeta},
        {"InformaItemMesaViagem", &r.InformaItemMesaViagem},
        {"AgrupaItensNaMesa", &r.AgrupaItensNaMesa},
        {"PermiteDescontoFechamentoParcial", &r.PermiteDescontoFechamentoParcial},
        {"MensagemDesconto", &r.MensagemDesconto}}},
      {"delivery",
       {{"utiliza", &d.Utiliza},
        {"ifoodUtiliza", &d.IfoodUtiliza},
        {"ifoodClientId", &d.IfoodClientID},
        {"ifoodClientSecret", &d.IfoodClientSecret},
        {"ifoodUserName", &d.IfoodUserName},
        {"ifoodPassword", &d.IfoodPassword},
        {"ifoodMerchantId", &d.IfoodMerchantId},
        {"utilizaImpressoaraPedidos", &d.UtilizaImpressoraPedidos},
        {"impressoraPedidos", &d.ImpressoraPedidos},
        {"utilizaImpressoraProducao", &d.UtilizaImpressoraProducao},
        {"impressoraProducao", &d.ImpressoraProducao}}},
  };
}

// A value of the document into its field; a value of another kind leaves the field as it is.
struct Leitor {
  // Both members only refer to the caller's data; a Leitor is built for a single visit and not
  // kept.
  const nlohmann::json& v;
  const char* nome;
  void operator()(bool* f) const {
    // Only a JSON true or false counts: 1 or "true" leaves the default in place.
    if (v.is_boolean()) *f = v.get<bool>();
  }
  // A whole number past the field's type refuses the document naming the field, never cut to another.
  void operator()(int* f) const {
    // A number written with a fraction part, such as 10.0, is not an integer to the JSON library
    // and is ignored.
    if (v.is_number_integer()) *f = qv::text::InteiroCampoJson<int>(v, nome);
  }
  void operator()(std::int16_t* f) const {
    if (v.is_number_integer()) *f = qv::text::InteiroCampoJson<std::int16_t>(v, nome);
  }
  void operator()(TCodigoPesquisa* f) const {
    if (!v.is_number_integer()) return;
    const auto n = v.get<std::int64_t>();
    // Other numbers are dropped before the cast, so the enum holds only 0 or 1 from a document. A
    // new search code needs this test widened as well.
    if (n == 0 || n == 1) *f = static_cast<TCodigoPesquisa>(n);
  }
  void operator()(double* f) const {
    // is_number accepts integers too, so both 5 and 5.5 are read.
    if (v.is_number()) *f = v.get<double>();
  }
  void operator()(Currency* f) const {
    if (v.is_number()) *f = qv::data::ValorDoCampo(v.get<double>(), nome);
  }
  void operator()(std::string* f) const {
    if (v.is_string()) *f = v.get<std::string>();
  }
};

// Mirrors Leitor type by type: what is written here must be of the JSON kind that Leitor accepts
// for the same field, otherwise the value would be lost at the next load. A type added to Campo
// needs an overload in both, or std::visit does not compile.
struct Escritor {
  std::string& out;
  void operator()(const bool* f) const { out += *f ? "true" : "false"; }
  void operator()(const int* f) const { out += std::to_string(*f); }
  void operator()(const std::int16_t* f) const { out += std::to_string(*f); }
  // Written as its number, the form in which Leitor expects it, not as a name.
  void operator()(const TCodigoPesquisa* f) const { out += std::to_string(static_cast<int>(*f)); }
  void operator()(const double* f) const { out += qv::text::NumeroGeral(*f); }
  void operator()(const Currency* f) const { out += qv::text::NumeroGeral(f->ToDouble()); }
  void operator()(const std::string* f) const { out += qv::data::TextoJsonAscii(*f); }
};

}  // namespace

TConfiguracoesPdv& ConfiguracoesPdv() {
  // Created with its defaults at first use and then shared by all callers. Everyone gets the same
  // object by reference, so a change is seen at once by the whole program, though it is stored
  // only by GravaConfiguracoesPdv.
  static TConfiguracoesPdv c;
  return c;
}

void CarregaPadroesPdv() {
  auto& c = ConfiguracoesPdv();
  // The code identifies which point of sale is loaded and is not a setting, so it is carried over
  // the reset. The assignment replaces the contents, not the object, and references handed out
  // earlier stay valid.
  const std::int64_t codigo = c.PDV.Codigo;
  c = TConfiguracoesPdv{};
  c.PDV.Codigo = codigo;
}

void LeConfiguracoesPdv(std::string_view documento) {
  CarregaPadroesPdv();
  const auto json = qv::text::JsonExternoOuDescartado<nlohmann::json>(documento);
  // Text that is not JSON, or not an object with a "Configuracoes" array, ends the load without an
  // exception and leaves the defaults in force.
  if (json.is_discarded() || !json.is_object()) return;
  const auto lista = json.find("Configuracoes");
  if (lista == json.end() || !lista->is_array()) return;
  auto secoes = Secoes(ConfiguracoesPdv());
  for (const auto& elemento : *lista) {
    if (!elemento.is_object()) continue;
    const auto valores = elemento.find("Valores");
    const auto tipo = elemento.find("Tipo");
    // An element without a text "Tipo" and an object "Valores" is skipped on its own; the
    // following ones are still read.
    if (valores == elemento.end() || !valores->is_object() || tipo == elemento.end() || !tipo->is_string()) continue;
    for (const auto& secao : secoes) {
      // A section name not in the table matches nothing and is ignored. If a section appears
      // twice, both are applied in order, so the later value of a key wins.
      if (tipo->get<std::string>() != secao.tipo) continue;
      for (const auto& chave : secao.chaves)
        if (const auto v = valores->find(chave.nome); v != valores->end())
          std::visit(Leitor{*v, chave.nome}, chave.campo);
    }
  }
}

std::string DocumentoConfiguracoesPdv() {
  std::string out = "{\"Configuracoes\":[";
  bool primeiraSecao = true;
  // Every section and key is written, including those still at their default. A stored document
  // therefore fixes today's defaults, and a later change of a default does not reach it.
  for (const auto& secao : Secoes(ConfiguracoesPdv())) {
    // The comma goes before each section but the first, giving
    // {"Configuracoes":[{"Tipo":"PDV","Valores":{...}},{"Tipo":"NFC-e",... with none trailing.
    out += primeiraSecao ? "{\"Tipo\":" : ",{\"Tipo\":";
    primeiraSecao = false;
    out += qv::data::TextoJsonAscii(secao.tipo) + ",\"Valores\":{";
    bool primeira = true;
    for (const auto& chave : secao.chaves) {
      if (!primeira) out += ',';
      primeira = false;
      out += qv::data::TextoJsonAscii(chave.nome) + ':';
      std::visit(Escritor{out}, chave.campo);
    }
    out += "}}";
  }
  return out + "]}";
}

void CarregaConfiguracoesPdv(std::int64_t codigo) {
  // Set before the load because LeConfiguracoesPdv resets the object and keeps only this code.
  ConfiguracoesPdv().PDV.Codigo = codigo;
  TPdv pdv;
  pdv.SetFiltro("CODIGO", qv::core::tcIgual, qv::data::Variant(codigo));
  pdv.Read();
  LeConfiguracoesPdv(pdv.GetCampo("CONFIGURACOES").AsString());
}

void GravaConfiguracoesPdv(std::int64_t codigo) {
  // The text comes from the settings in memory, while `codigo` alone selects the record: passing
  // another code stores the current settings there.
  const std::string documento = DocumentoConfiguracoesPdv();
  TPdv pdv;
  pdv.SetFiltro("CODIGO", qv::core::tcIgual, qv::data::Variant(codigo));
  // The record must be read before it is updated; without a match there is nothing to change, and
  // the save stops with an exception.
  if (!pdv.Read()) throw qv::core::AppError("PDV não localizado para gravar as configurações.");
  pdv.SetCampo("CONFIGURACOES", qv::data::Variant(documento));
  pdv.Atualiza();
  // Atualiza can report failure through the error list instead of throwing, so the list is checked
  // and turned into one AppError with the messages joined by carriage returns.
  if (!pdv.Ferro().empty()) {
    std::string detalhe;
    for (const auto& e : pdv.Ferro()) detalhe += (detalhe.empty() ? "" : "\r") + e;
    throw qv::core::AppError("Erro ao gravar as configurações do PDV", detalhe);
  }
}

TPdv::TPdv() : TClasseBase("TPdv") {}

void TPdv::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  // Stamped after the base class's own step, with the current time replacing whatever the caller
  // had put in ULTIMAALTERACAO.
  SetCampo("ULTIMAALTERACAO", qv::data::Variant(qv::data::DateTime::Agora()));
}

void TPdv::AntesDeAtualizar() {
  TClasseBase::AntesDeAtualizar();
  // The same stamp on update, so saving the settings through GravaConfiguracoesPdv also moves the
  // record's time of last change.
  SetCampo("ULTIMAALTERACAO", qv::data::Variant(qv::data::DateTime::Agora()));
}

void RegistraClassesPdv() {
  qv::core::TRegistroClasses::Registra<TPdv>("TPdv");
  // Besides its registration by name, TPdv is installed for the PapelPdv role of the receipts
  // services; the two calls are independent, and one does not replace the other.
  qv::core::TClasseDeCima<qv::servicos::PapelPdv>::Instala<TPdv>();
}

}  // namespace qv::vendas
