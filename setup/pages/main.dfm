object SetupForm: TSetupForm
  Left = 166
  Top = 90
  BorderIcons = [biSystemMenu]
  BorderStyle = bsSingle
  Caption = 'Setup'
  ClientHeight = 447
  ClientWidth = 619
  Color = clBlack
  Font.Color = clWindowText
  Font.Height = -13
  Font.Name = 'System'
  Font.Style = []
  Icon = 'icon.ico'
  Position = poScreenCenter
  WindowState = wsMaximized
  OnActivate = FormActivate
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 16
  object ColorFade1: TColorFade
    Left = 0
    Top = 0
    Width = 619
    Height = 447
  end
  object TitleLabel: TRotateLabel
    Left = 6
    Top = 8
    Width = 469
    Height = 57
    LabelStyle.AStyle3D = A3dShadowed
    LabelStyle.AShadeRightBottom = clNavy
    LabelStyle.AShadeLeftTop = clBlack
    LabelStyle.AShadeLTSet = False
    Caption = 'Stardrift 3D Setup!'
    Font.Color = clWhite
    Font.Height = -48
    Font.Name = 'Britannic Bold'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object LuminaryLabel: TLabel
    Left = 4
    Top = 66
    Width = 143
    Height = 16
    Alignment = taCenter
    AutoSize = False
    Caption = 'by LUMINARY media'
    Font.Color = clWhite
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    ParentFont = False
    Transparent = True
  end
end
