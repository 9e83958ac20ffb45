/*
 * Derives from an event's type and key what the rest of the program needs to describe it: its text
 * for the XML, its title, its numeric code, its organ and whether it belongs to the IBS/CBS group.
 * Both texts come from one constant table searched by type. The lookups do not throw for an
 * unknown type; they answer with an empty text or a fixed title, so a caller has to check the
 * result if it matters.
 */
#include "engines/nfe/InfEvento.h"

#include <charconv>
#include <stdexcept>

namespace nfe {

// SetxCondUso puts this in place of an empty condition. It has no accents, and an edit here
// changes what a correction letter without its own text declares.
const char* const kCondicaoUsoCCe =
    "A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 de dezembro de 1970 "
    "e pode ser utilizada para regularizacao de erro ocorrido na emissao de documento fiscal, desde que o erro nao "
    "esteja relacionado com: I - as variaveis que determinam o valor do imposto tais como: base de calculo, "
    "aliquota, diferenca de preco, quantidade, valor da operacao ou da prestacao; II - a correcao de dados "
    "cadastrais que implique mudanca do remetente ou do destinatario; III - a data de emissao ou de saida.";

namespace detail_infevento {

// Pairs two texts for one type: DescEvento uses desc for the event itself, and DescricaoTipoEvento
// prefers titulo.
struct Descricao {
  TpcnTpEvento tipo;
  const char* desc;
  const char* titulo;  // nullptr: the same text
};

// The order of the rows is free because the search compares types, but a type should have one row,
// since the first match wins. A type without a row gets an empty description in the XML.
constexpr Descricao kDescricoes[] = {
    {teCCe, "Carta de Correcao", "CARTA DE CORREÇÃO ELETRÔNICA"},
    {teCancelamento, "Cancelamento", "CANCELAMENTO DE NF-e"},
    {teManifDestConfirmacao, "Confirmacao da Operacao", "CONFIRMAÇÃO DA OPERAÇÃO"},
    {teManifDestCiencia, "Ciencia da Operacao", "CIÊNCIA DA OPERAÇÃO"},
    {teManifDestDesconhecimento, "Desconhecimento da Operacao", "DESCONHECIMENTO DA OPERAÇÃO"},
    {teManifDestOperNaoRealizada, "Operacao nao Realizada", "OPERAÇÃO NÃO REALIZADA"},
    {teEncerramento, "Encerramento", "ENCERRAMENTO"},
    {teEPEC, "EPEC", "EPEC"},
    {teEPECNFe, "EPEC", "EPEC"},
    {teInclusaoCondutor, "Inclusao Condutor", "INCLUSÃO CONDUTOR"},
    {teMultiModal, "Registro Multimodal", "REGISTRO MULTIMODAL"},
    {teRegistroPassagem, "Registro de Passagem", "REGISTRO DE PASSAGEM"},
    {teRegistroPassagemBRId, "Registro de Passagem BRId", "REGISTRO DE PASSAGEM BRID"},
    {teRegistroPassagemNFe, "Registro de Passagem NF-e", "REGISTRO DE PASSAGEM NF-e"},
    {teRegistroCTe, "CT-e Autorizado para NF-e", nullptr},
    {teRegistroPassagemNFeCancelado, "Registro de Passagem para NF-e Cancelado", nullptr},
    {teRegistroPassagemNFeRFID, "Registro de Passagem para NF-e RFID", nullptr},
    {teCTeAutorizado, "CT-e Autorizado", nullptr},
    {teCTeCancelado, "CT-e Cancelado", nullptr},
    {teMDFeAutorizado, "MDF-e Autorizado", nullptr},
    {teMDFeAutorizado2, "MDF-e Autorizado", nullptr},
    {teMDFeCancelado, "MDF-e Cancelado", nullptr},
    {teMDFeCancelado2, "MDF-e Cancelado", nullptr},
    {teVistoriaSuframa, "Vistoria SUFRAMA", nullptr},
    {teConfInternalizacao, "Confirmacao de Internalizacao da Mercadoria na SUFRAMA", nullptr},
    {tePedProrrog1, "Pedido de Prorrogacao", nullptr},
    {tePedProrrog2, "Pedido de Prorrogacao", nullptr},
    {teCanPedProrrog1, "Cancelamento de Pedido de Prorrogacao", nullptr},
    {teCanPedProrrog2, "Cancelamento de Pedido de Prorrogacao", nullptr},
    {teEventoFiscoPP1, "Evento Fisco", nullptr},
    {teEventoFiscoPP2, "Evento Fisco", nullptr},
    {teEventoFiscoCPP1, "Evento Fisco", nullptr},
    {teEventoFiscoCPP2, "Evento Fisco", nullptr},
    {teCancSubst, "Cancelamento por substituicao", nullptr},
    {teComprEntrega, "Comprovante de Entrega do CT-e", nullptr},
    {teComprEntregaNFe, "Comprovante de Entrega da NF-e", nullptr},
    {teCancComprEntregaNFe, "Cancelamento Comprovante de Entrega da NF-e", nullptr},
    {teAtorInteressadoNFe, "Ator interessado na NF-e", nullptr},
    {teInsucessoEntregaNFe, "Insucesso na Entrega da NF-e", nullptr},
    {teCancInsucessoEntregaNFe, "Cancelamento Insucesso na Entrega da NF-e", nullptr},
    {tePagamentoIntegralIbsCbs, "Informação de efetivo pagamento integral para liberar crédito presumido do adquirente",
     "PAGAMENTO INTEGRAL PARA LIBERAR CRÉDITO PRESUMIDO"},
    {tePerecimentoFornecedor, "Perecimento, perda, roubo ou furto durante o transporte contratado pelo fornecedor",
     "PERECIMENTO, PERDA, ROUBO OU FURTO NO TRANSPORTE DO FORNECEDOR"},
    {teFornecimentoNaoRealizado, "Fornecimento não realizado com pagamento antecipado",
     "FORNECIMENTO NÃO REALIZADO COM PAGAMENTO ANTECIPADO"},
    {teApropriacaoCredPres, "Solicitação de Apropriação de crédito presumido",
     "SOLICITAÇÃO DE APROPRIAÇÃO DE CRÉDITO PRESUMIDO"},
    {teConsumoPessoal, "Destinação de item para consumo pessoal", "DESTINAÇÃO DE ITEM PARA CONSUMO PESSOAL"},
    {tePerecimentoAdquirente, "Perecimento, perda, roubo ou furto durante o transporte contratado pelo adquirente",
     "PERECIMENTO, PERDA, ROUBO OU FURTO NO TRANSPORTE DO ADQUIRENTE"},
    {teAceiteDebitoCredito, "Aceite de débito na apuração por emissão de nota de crédito",
     "ACEITE DE DÉBITO NA APURAÇÃO POR NOTA DE CRÉDITO"},
    {teImobilizacaoItem, "Imobilização de Item", "IMOBILIZAÇÃO DE ITEM"},
};

// The pointer refers to the constant table, so it stays valid and the caller must not free it.
// Null means that the type has no row.
const Descricao* Procurar(TpcnTpEvento tipo) {
  for (const Descricao& d : kDescricoes)
    if (d.tipo == tipo) return &d;
  return nullptr;
}

}  // namespace detail_infevento

// Works by position in the enumeration, so the IBS/CBS types must stay together between these two.
// A type inserted between them is accepted at once, and GerarDetalheIbsCbs would give it the
// gPerecimento layout and author type 2 until it gets its own branches.
bool EventoIbsCbs(TpcnTpEvento t) { return t >= tePagamentoIntegralIbsCbs && t <= teImobilizacaoItem; }

// An empty value cannot be stored: it selects the standard text. Readers can therefore pass a
// missing field straight in.
void TDetEvento::SetxCondUso(std::string_view valor) {
  FxCondUso = valor.empty() ? std::string(kCondicaoUsoCCe) : std::string(valor);
}

// An organ that was set wins; 0 counts as not set. Otherwise the state code that opens the access
// key is used, so a key starting with "35" gives 35.
int TInfEvento::cOrgao() const {
  if (FcOrgao != 0) return FcOrgao;
  // The parse below reads exactly two characters, so a shorter key has to leave here.
  if (chNFe.size() < 2) return 0;
  int codigo = 0;
  auto r = std::from_chars(chNFe.data(), chNFe.data() + 2, codigo);
  // Both characters must be consumed: "3A" parses as 3 but stops after one character, and the
  // answer is 0 instead of a wrong organ.
  return r.ec == std::errc() && r.ptr == chNFe.data() + 2 ? codigo : 0;
}

std::string TInfEvento::DescEvento() const {
  const auto* d = detail_infevento::Procurar(tpEvento);
  return d != nullptr ? d->desc : "";
}

// Turns a failed conversion into an empty text. GerarXML calls this for the Id and the numeric
// type, and there the empty text becomes the number 0 instead of an exception that ends the batch.
std::string TInfEvento::TipoEvento() const {
  try {
    return TpEventoToStr(tpEvento);
  } catch (const std::exception&) {
    return {};
  }
}

std::string TInfEvento::DescricaoTipoEvento(TpcnTpEvento tipo) {
  const auto* d = detail_infevento::Procurar(tipo);
  if (d == nullptr) return "Não Definido";
  // Rows without a title reuse the description, so teCTeCancelado gives "CT-e Cancelado" from both
  // lookups, while teCCe gives its upper-case title here.
  return d->titulo != nullptr ? d->titulo : d->desc;
}

}  // namespace nfe
