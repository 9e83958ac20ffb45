/*
 * Pins the text form of Pix codes from both directions: setters fill a code and AsString writes
 * it, SetAsString parses a payload back, and the result is compared with literal strings. The
 * expected payloads are assembled from two-digit ids, two-digit lengths and contents, so a change
 * in field order, length or cut shows up. Refusals go through one helper that turns the thrown
 * exception into its text, which makes the exact Portuguese messages part of the contract. Static
 * codes, dynamic codes and the lower-level EMV and TLV holders are covered, since their limits
 * differ.
 */
#include "bankslips/PIXBRCode.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using qv::boleto::EPixException;
using qv::boleto::TBRCode;
using qv::boleto::TPIXQRCodeDinamico;
using qv::data::Currency;

// Returns the exception's text so a test can compare it with a literal; "(nenhum)" means f
// finished without throwing. An exception of another type is not caught here and fails the test.
std::string ErroPix(const std::function<void()>& f) {
  try {
    f();
  } catch (const EPixException& e) {
    return e.what();
  }
  return "(nenhum)";
}

TEST(PIXBRCodeTest, TheCrcIsCcittFalse) {
  // 29B1 is the published check value for this CRC variant. The empty text gives the untouched
  // initial value, FFFF, which shows that nothing is applied to the result at the end.
  EXPECT_EQ(qv::boleto::CalcularCRC16PIX("123456789"), "29B1");
  EXPECT_EQ(qv::boleto::CalcularCRC16PIX(""), "FFFF");
  // Amounts take a point and exactly two decimals, without a thousands separator.
  EXPECT_EQ(qv::boleto::FormatarValorPIX(*Currency::Parse("1234.5")), "1234.50");
  EXPECT_EQ(qv::boleto::FormatarValorPIX(*Currency::Parse("10")), "10.00");
}

// A dynamic code as the slip engine makes it: the fields in their order, the texts cut and without accents,
// the location without its scheme, and a CRC that recomputes; read back, it writes the same payload.
TEST(PIXBRCodeTest, ADynamicCodeIsWrittenFieldByFieldAndReadBackEqual) {
  TPIXQRCodeDinamico c;
  c.SetMerchantName("José da Conceição Comércio e Serviços");
  // Sixteen characters, one more than the city field takes, so the final "i" is lost. The postal
  // code loses its hyphen, and the location its surrounding blanks as well as its scheme.
  c.SetMerchantCity("São João del-Rei");
  c.SetPostalCode("36300-000");
  c.SetURL(" https://pix.banco.example/qr/v2/9d36b84f-c70b-478f-b95c-12729b90ca25 ");
  const std::string url = "pix.banco.example/qr/v2/9d36b84f-c70b-478f-b95c-12729b90ca25";
  EXPECT_EQ(c.MerchantName(), "Jose da Conceicao Comerci") << "cut to 25 before the accents go";
  // Subfield 00 holds the 14-character identifier and subfield 25 the location. Here the location
  // has 60 characters, so the template is 18 + 4 + 60 = 82 long and field 26 opens as "2682".
  // to_string gives no leading zero, so this works only for lengths of two digits.
  const std::string pix = "0014br.gov.bcb.pix25" + std::to_string(url.size()) + url;
  // The text ends with the CRC's own id and length, "6304", because the checksum covers them too.
  // Field 62 carries "***" although no transaction id was set.
  const std::string esperado = "000201" "010212" "26" + std::to_string(pix.size()) + pix + "52040000" "5303986" "5802BR" +
                               "5925Jose da Conceicao Comerci" "6015Sao Joao del-Re" "610836300000" "62070503***" "6304";
  const std::string payload = c.AsString();
  ASSERT_EQ(payload.substr(0, payload.size() - 4), esperado);
  EXPECT_EQ(payload.substr(payload.size() - 4), qv::boleto::CalcularCRC16PIX(esperado));
  EXPECT_EQ(payload.find("54"), payload.find("5406") == std::string::npos ? payload.find("54") : 0u);
  EXPECT_EQ(payload.find("5406"), std::string::npos) << "no amount: no field 54";

  TPIXQRCodeDinamico lido;
  lido.SetAsString(payload);
  EXPECT_EQ(lido.URL(), url);
  EXPECT_EQ(lido.MerchantCity(), "Sao Joao del-Re");
  EXPECT_EQ(lido.PostalCode(), "36300000");
  EXPECT_EQ(lido.TxId(), "***");
  EXPECT_EQ(lido.CRC16(), payload.substr(payload.size() - 4));
  EXPECT_EQ(lido.AsString(), payload);

  c.SetTransactionAmount(*Currency::Parse("10"));
  // Id 54, length 05, content "10.00".
  EXPECT_NE(c.AsString().find("540510.00"), std::string::npos);
  // A zero amount takes the field out again instead of writing 0.00, so the payload returns to the
  // one built before.
  c.SetTransactionAmount(Currency());
  EXPECT_EQ(c.AsString(), payload);
}

// The central bank's published static example reads into its fields.
TEST(PIXBRCodeTest, ThePublishedStaticExampleReads) {
  const std::string exemplo =
      "00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400005204000053039865802BR5913Fulano de "
      "Tal6008BRASILIA62070503***63041D3D";
  TBRCode c;
  c.SetAsString(exemplo);
  EXPECT_EQ(c.MerchantName(), "Fulano de Tal");
  EXPECT_EQ(c.MerchantCity(), "BRASILIA");
  // Subfield 01 of the Pix template is the key; a static code carries it where the dynamic one has
  // a location.
  EXPECT_EQ(c.MerchantAccountInformation().GetValueID(1), "123e4567-e12b-12d1-a456-426655440000");
  EXPECT_EQ(c.TxId(), "***");
  EXPECT_EQ(c.CRC16(), "1D3D");
  EXPECT_EQ(c.TransactionCurrency(), 986);
  EXPECT_EQ(c.AsString(), exemplo) << "written again, the same payload and CRC";

  TBRCode semCampos;
  // Fields 52, 53 and 62 are left out. The CRC is computed over a text already ending in "6304",
  // then appended.
  const std::string poucos = std::string("000201" "5802BR" "5913Fulano de Tal" "6008BRASILIA") + "6304";
  semCampos.SetAsString(poucos + qv::boleto::CalcularCRC16PIX(poucos));
  EXPECT_EQ(semCampos.MerchantCategoryCode(), 0);
  EXPECT_EQ(semCampos.GetValueID(52), "0000") << "the default stays";
  EXPECT_EQ(semCampos.TxId(), "") << "no field 62: no transaction id";

  // The CRC closes the code (field 63 over everything before its four digits): a code that does not match it,
  // or that lacks it, is refused; its hexadecimal digits read in either case.
  std::string errado = exemplo;
  // Changes only the stored checksum, so the message shows both values: the one read and the one
  // computed.
  errado.back() = 'E';
  EXPECT_EQ(ErroPix([&] { TBRCode b; b.SetAsString(errado); }), "CRC do BR Code inválido: 1D3E, o calculado é 1D3D");
  std::string trocado = exemplo;
  // The replacement also has six letters, so the declared length 13 still holds and the CRC alone
  // can reveal the change.
  trocado.replace(trocado.find("Fulano"), 6, "Ciclan");
  EXPECT_NE(ErroPix([&] { TBRCode b; b.SetAsString(trocado); }).find("CRC do BR Code inválido"), std::string::npos);
  // Field 59 declares 13 characters and has 6, yet the complaint is about the CRC: its presence at
  // the end is checked before the fields are split.
  EXPECT_EQ(ErroPix([] { TBRCode b; b.SetAsString("000201" "5913Fulano"); }), "BR Code sem o CRC (campo 63) no fim");
  std::string minusculo = exemplo;
  minusculo.replace(minusculo.size() - 4, 4, "1d3d");
  EXPECT_EQ(ErroPix([&] { TBRCode b; b.SetAsString(minusculo); }), "(nenhum)");
}

// A static code's reference label (field 62-05) is at most 25 letters and digits, or "***".
TEST(PIXBRCodeTest, AStaticCodesTransactionIdIsTwentyFiveLettersAndDigits) {
  TBRCode c;
  // Exactly 25 is accepted and 26 refused below. The dynamic code has the opposite boundary, with
  // 26 as its minimum.
  c.SetTxId(std::string(25, 'a'));
  EXPECT_EQ(c.TxId(), std::string(25, 'a'));
  c.SetTxId("***");
  EXPECT_EQ(c.TxId(), "***");
  EXPECT_EQ(ErroPix([&] { c.SetTxId(std::string(26, 'a')); }), "Chave TxId excede 25 Caracteres");
  EXPECT_EQ(ErroPix([&] { c.SetTxId("PEDIDO#1"); }), "Caracteres inválidos no TxId");
  EXPECT_EQ(ErroPix([&] { c.SetTxId("PEDIDO 1"); }), "Caracteres inválidos no TxId");
}

TEST(PIXBRCodeTest, RefusalsKeepTheirTexts) {
  TPIXQRCodeDinamico c;
  c.SetMerchantName("LOJA");
  c.SetMerchantCity("VITORIA");
  // Name and city are filled first because a missing name would be reported instead, as the empty
  // code further down shows.
  EXPECT_EQ(ErroPix([&] { c.AsString(); }), "Campo obrigatório, não informado: URL");
  c.SetURL("https://pix.example/x");
  const std::string txid25(25, 'a');
  EXPECT_EQ(ErroPix([&] { c.SetTxId(txid25); }), "Chave TxId inferior a 26 Caracteres");
  // VerificarTxId returns the message rather than throwing it; its arguments are the id, the
  // maximum and the minimum.
  EXPECT_EQ(qv::boleto::VerificarTxId(std::string(36, 'a'), 35, 26), "Chave TxId excede 35 Caracteres");
  // 25 letters plus the hyphen make 26 characters, so the length passes and the character check is
  // what answers.
  EXPECT_EQ(qv::boleto::VerificarTxId(std::string(25, 'a') + "-", 35, 26), "Caracteres inválidos no TxId");
  // Stays on for the rest of this object's use: it silences the transaction id check but not the
  // category code range below.
  c.IgnoreErrors = true;
  c.SetTxId(txid25);
  EXPECT_EQ(c.TxId(), txid25) << "kept when errors are ignored";
  EXPECT_EQ(ErroPix([&] { c.SetMerchantCategoryCode(99); }), "MCC fora da Faixa, 0100-9999") << "whatever IgnoreErrors says";
  EXPECT_EQ(ErroPix([&] { c.SetMerchantCategoryCode(10000); }), "MCC fora da Faixa, 0100-9999");
  c.SetMerchantCategoryCode(5812);
  EXPECT_EQ(c.MerchantCategoryCode(), 5812);
  // After field 00 with content "01", the remaining "5X" is too short for an id and a length.
  EXPECT_EQ(ErroPix([] { qv::boleto::TEMVList b; b.SetAsString("0002015X"); }), "Texto EMV inválido");
  // The length 02 matches the content, so the letters in the id are the one thing wrong.
  EXPECT_EQ(ErroPix([] { qv::boleto::TEMVList b; b.SetAsString("AB0201"); }), "Texto EMV inválido");
  EXPECT_EQ(ErroPix([] { TBRCode b; b.SetValueID(100, "x"); }), "O ID máximo para EMV é 99");
  EXPECT_EQ(ErroPix([] { TBRCode b; b.SetValueID(59, std::string(100, 'x')); }), "O tamanho máximo para conteúdo EMV é 99");
  TBRCode grande;
  grande.SetMerchantName("LOJA");
  grande.SetMerchantCity("VITORIA");
  // Ninety characters fit the subfield, so this call passes. The template then needs 18 + 4 + 90 =
  // 112, and the limit is hit only when AsString nests it.
  grande.MerchantAccountInformation().SetValueID(1, std::string(90, 'k'));
  EXPECT_EQ(ErroPix([&] { grande.AsString(); }), "O tamanho máximo para conteúdo EMV é 99") << "a Pix template past 99";
  TBRCode semNome;
  EXPECT_EQ(ErroPix([&] { semNome.AsString(); }), "Campo obrigatório, não informado: MerchantName");
  qv::boleto::TTLV tlv;
  EXPECT_EQ(ErroPix([&] { tlv.SetAsString("5904ABC"); }), "Texto TLV inválido");
  tlv.SetAsString("5903ABC");
  EXPECT_EQ(tlv.T, 59);
  EXPECT_EQ(tlv.AsString(), "5903ABC");
  // Unlike SetValueID, which throws past 99, a single TTLV accepts the longer text and reports a
  // length of 99.
  tlv.SetV(std::string(120, 'z'));
  EXPECT_EQ(tlv.L(), 99);
}

}  // namespace
